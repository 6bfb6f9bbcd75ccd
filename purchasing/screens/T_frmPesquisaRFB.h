#pragma once
// "Pesquisa dados na receita federal do brasil": the CNPJ look-up page of the registers. The
// revenue's consultation needs a person at its captcha-guarded site, which this program cannot show;
// "Acessar" asks the installed consultation (rfb::consulta(), none by default) and, when it answers
// nothing, opens the nine fields for typing. Text of the proof page pasted into "Dados" and read with
// "Ler dados" fills them by their labels.
//
// Caller contract: show it modally; afterwards, when Edit_Nome is not empty, copy Edit_Nome,
// Edit_CNPJ (digits only), Edit_Endereco, Edit_Numero, Edit_Cep, Edit_Bairro, Edit_Municipio, Edit_UF.

#include "platform/ui/Form.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class T_frmPesquisaRFB : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmPesquisaRFB(QWidget* parent = nullptr);

    QLineEdit* Edit_CNPJ;
    QPushButton* BitBtn_Home; // "Acessar"
    QLineEdit* Edit_url;
    QTabWidget* PageControl1;
    QPlainTextEdit* Memo_Dados;
    QPushButton* BitBtn_Dados; // "Ler dados": reads the pasted page text
    QLineEdit *Edit_Nome, *Edit_Inscricao, *Edit_Endereco, *Edit_Numero, *Edit_Complemento, *Edit_Cep, *Edit_Bairro,
        *Edit_Municipio, *Edit_UF;
    QPushButton* btnFechar;

    // The CNPJ as the caller takes it: the digits of the box.
    QString cnpj() const;

    void BitBtn_HomeClick();
    void BitBtn_DadosClick();

private:
    std::array<QLineEdit*, 9> campos() const;
    void abrirCampos(bool abertos);
};
