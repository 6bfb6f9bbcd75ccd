#pragma once
// "VO Rudavara": the branch's authorised NF-e (return code 100), searched by the beginning of the
// number or of the recipient's name. The caller shows it modally and, once it closed, takes the access
// key of the current row (empty when the list is empty).
//
//   T_frmLocalizarNfe f(this);
//   f.showModal();
//   QString chave = f.chaveEscolhida();

#include "platform/ui/Form.h"

class DataSetModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class T_frmLocalizarNfe : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmLocalizarNfe(QWidget* parent = nullptr);

    QString chaveEscolhida() const;

    QRadioButton* rbNumero;       // "Número da nota fiscal" (rgPesquisa)
    QRadioButton* rbDestinatario; // "Destinatário"
    QLabel* lblPesquisa;
    QLineEdit* txtPesquisa;
    QTableView* DBGrid1;
    QPushButton* Button1; // "Fechar"

    void FormShow();
    void rgPesquisaClick();
    void txtPesquisaChange();

protected:
    void primeiraExibicao() override;

private:
    DataSetModel* lista_;
};
