#pragma once
// "Fechamento diário dos caixas": the registers that still have lines in caixa, one line per
// operator, of this branch or of every branch. A supervisor looks at one register's values in the
// cash report and closes it there (the report window's till closing, without the password of the
// register's operator), or lists its documents. While the report is open, glb_operador and
// glb_filial name the chosen register.

#include "platform/ui/Form.h"

#include <functional>

class DataSetModel;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

class T_FrmCaixAber : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmCaixAber(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QCheckBox* CheckBox1;       // "Todas as filiais"
    QPushButton* btFecharCaixa; // "&Valores/Fechar" (also the pop-up "Fechar este caixa")
    QPushButton* BitBtn4;       // "Ver &cupons"
    QPushButton* BitBtn2;       // "&Sair"
    QLabel* lblQuantidade;

    void FormShow();
    void CheckBox1Click();
    void btFecharCaixaClick();
    void BitBtn4Click();
    void BitBtn2Click();

    // The main window's Tiporel, set to "O" before the cash report opens (set by the program).
    static inline std::function<void(const QString&)> definirTiporel;

protected:
    void primeiraExibicao() override;

private:
    // Reads the open registers (every branch or glb_filial); returns how many.
    int ler(bool todasFiliais);
    // The selected line's operator and branch; false when the list is empty.
    bool selecionado(QString& operador, QString& filial) const;
};
