#pragma once
// "Transferências em aberto": the open transfers typed at the logged-in branch, which can be deleted
// (header and items together) or posted ("&Encerrar e lançar", the transfer form's posting step on a
// form never shown). Both ask the transfer right, or a supervisor's release, as the transfer form does.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QPushButton;
class QTableView;

class T_FrmTranAber : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmTranAber(QWidget* owner = nullptr);

    DataSet lista;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QPushButton* BitBtn1; // "&Excluir"
    QPushButton* BitBtn2; // "&Encerrar e lançar"
    QPushButton* BitBtn3; // "&Sair"

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    int linhaAtual() const;
};
