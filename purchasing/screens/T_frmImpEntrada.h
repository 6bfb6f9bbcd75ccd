#pragma once
// "Importação de Entrada de Produtos": copies one entry, header and items, from the database the
// branch's financial configuration names into a new open entry of this database, marked as imported.
// The source's number is the only input; its header is shown when the number field is left.

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ConferenciaCampos;
}

class T_frmImpEntrada : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmImpEntrada(QWidget* parent = nullptr);

    QLineEdit* txtnumero;
    QLineEdit *txtnf, *txtfornecedor, *txtemissao, *txtbaseicms, *txticms, *txtbasest, *txtst, *txtipi, *txtfrete,
        *txtdespesas, *txtprodutos, *txtnota, *txtdescontos, *txtoperacao, *txtcfop;
    QLineEdit *PercFrete, *PercDespesas, *PercSubst;
    QLabel* lblBanco;
    QPushButton *btConfirma, *btSair;

    // The entry the copy created; 0 until a copy succeeded.
    qint64 novaEntrada = 0;

    bool txtnumeroExit();
    void btConfirmaClick();

private:
    ui::ConferenciaCampos* conferencias_;
    QString banco_;
};
