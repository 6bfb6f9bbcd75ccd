#pragma once
// "Exportar dados para terminais de consulta ": writes every product of the branch to the file of the
// self-service price checkers, in the ELGIN (produtos.txt) or GERTEC (PRICETAB.TXT) layout, in the
// folder named by caminho_arquivo_pesquisa.txt. The file is written aside and renamed, so success is
// shown only for a file written whole.

#include "platform/ui/Form.h"

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

class T_frmExportaTermPesquisa : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmExportaTermPesquisa(QWidget* owner = nullptr);

    void btExportarClick();
    void btAjudaClick();

    QString pasta; // the export folder, as read when the screen opened (a Windows-style path)

    QLabel* lblLocal;
    QCheckBox* chkBarras;
    QCheckBox* chkDescricao;
    QCheckBox* chkPreco;
    QRadioButton* rbElgin;
    QRadioButton* rbGertec;
    QPushButton* btExportar;
    QPushButton* btAjuda;
    QPushButton* btFechar;
    QFrame* pnlAguarde;
    QProgressBar* ProgressBar1;
};
