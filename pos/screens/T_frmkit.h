#pragma once
// The kit chooser ("Escolha o Kit de venda"): nine kit buttons a page, digit buttons, the number panel;
// Enter or "&Escolher" loads the kit's items into `itens`, "&Sair" leaves `itens` empty.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <optional>

class QLabel;
class QPushButton;

class T_frmkit : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmkit(QWidget* owner = nullptr);

    QPushButton* bit[9];
    QPushButton* btAnterior; // "<"
    QPushButton* btProximo;  // ">"
    QLabel* pnlnumero;
    QPushButton* btEscolher;
    QPushButton* btVerItens;
    QPushButton* btSair;

    std::optional<DataSet> itens; // the chosen kit's items

    void Escolher();
    void Proxima();
    void Anterior();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void preencher();
    DataSet kits_;
    int posicao_ = 0;
};

namespace pos {
// The kit chooser T_frmkit: the chosen kit's items, or nothing when the operator left with "&Sair".
std::optional<DataSet> escolherKit(QWidget* dono);
} // namespace pos
