#pragma once
// "Arquivo Morto": moves the lines of the registers closed in earlier years to the archive of old
// years (cash::arquivarAnosAnteriores), after an administrator's release and a confirmation.

#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;

class T_frmArquivoMorto : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmArquivoMorto(QWidget* parent = nullptr);

    QLabel* lblExplicacao;
    QCheckBox* chkCaixa;       // "Movimento Caixa"
    QPushButton* btnConfirmar; // "Confirmar Arquivamento"
    QPushButton* btnSair;      // "&Fechar"

    void btnConfirmarClick();
    void btnSairClick();
};
