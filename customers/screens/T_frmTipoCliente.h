#pragma once
// The customer types ("Tipo de Cliente"): the list of types with new, change and delete, an entry
// panel with the description. Operators without the right clisituacao only look.

#include "platform/ui/Form.h"

class DataSetModel;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmTipoCliente : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmTipoCliente(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QPushButton* btnovo;    // "&Novo"
    QPushButton* btalterar; // "&Alterar"
    QPushButton* btexcluir; // "E&xcluir"
    QPushButton* btfechar;  // "&Fechar"
    QFrame* pnlEdicao;
    QLineEdit* txtdescricao;
    QPushButton* btok;          // "&Ok"
    QPushButton* btalterarTipo; // "&Alterar" of the panel
    QPushButton* btcancelar;    // "&Cancelar"
    QString mensagem;

    void btnovoClick();
    void btalterarClick();
    void btexcluirClick();
    void btokClick();
    void btalterarTipoClick();

protected:
    void primeiraExibicao() override;

private:
    void recarregar();
    int linhaAtual() const;
    DataSetModel* modelo_;
};
