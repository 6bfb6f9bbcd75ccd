/*
 * Lets the operator pick a sale kit and hands its items back to the caller. The kits are read once
 * when the form opens and shown nine at a time; the number comes from a kit button, the on-screen
 * digits or the keyboard, and gathers in pnlnumero. Escolher turns that number into the item list
 * and closes the form, while leaving by Sair or Escape returns no list.
 */
#include "pos/screens/T_frmkit.h"

#include "pos/Kits.h"
#include "pos/screens/T_frmVendaPadronizada.h"
#include "pos/VendaAtual.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <QPushButton>

T_frmkit::T_frmkit(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmkit"));
    setWindowTitle(QStringLiteral("Escolha o Kit de venda"));
    // Enter has to reach keyPressEvent, where it chooses the kit, instead of moving to the next
    // field.
    setEnterMovesFocus(false);
    auto* g = new QGridLayout(this);
    for (int i = 0; i < 9; ++i) {
        bit[i] = new QPushButton(this);
        bit[i]->setObjectName(QStringLiteral("bit%1").arg(i + 1));
        g->addWidget(bit[i], i / 3, i % 3);
        connect(bit[i], &QPushButton::clicked, this, [this, i] {
            // Buttons beyond the last kit have no text and must not choose anything.
            if (bit[i]->text().isEmpty())
                return;
            pnlnumero->setText(bit[i]->text());
            Escolher();
        });
    }
    for (int d = 0; d <= 9; ++d) {
        auto* b = new QPushButton(QString::number(d), this);
        b->setFocusPolicy(Qt::NoFocus);
        // Digits 1 to 9 fill rows 3 to 5 and columns 3 to 5: for 5, 4 / 3 gives row 4 and 4 % 3 +
        // 3 gives column 4. Zero goes to row 6, column 1.
        g->addWidget(b, 3 + (d == 0 ? 3 : (d - 1) / 3), d == 0 ? 1 : (d - 1) % 3 + 3);
        connect(b, &QPushButton::clicked, this,
                [this, d] { pnlnumero->setText(pnlnumero->text() + QString::number(d)); });
    }
    btAnterior = new QPushButton(QStringLiteral("<"), this);
    btProximo = new QPushButton(QStringLiteral(">"), this);
    g->addWidget(btAnterior, 3, 0);
    g->addWidget(btProximo, 3, 1);
    connect(btAnterior, &QPushButton::clicked, this, [this] { Anterior(); });
    connect(btProximo, &QPushButton::clicked, this, [this] { Proxima(); });
    pnlnumero = new QLabel(this);
    pnlnumero->setObjectName(QStringLiteral("pnlnumero"));
    g->addWidget(pnlnumero, 7, 0, 1, 6);
    btEscolher = new QPushButton(QStringLiteral("&Escolher"), this);
    btVerItens = new QPushButton(QStringLiteral("&Ver ítens"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    g->addWidget(btEscolher, 8, 0);
    g->addWidget(btVerItens, 8, 1);
    g->addWidget(btSair, 8, 2);
    connect(btVerItens, &QPushButton::clicked, this, [this] {
        if (pnlnumero->text().trimmed().isEmpty())
            return;
        T_frmVendaPadronizada editor(this);
        // The number must be set before AbrirKit, which reads it from this field.
        editor.TxtNumero->setText(pnlnumero->text().trimmed());
        editor.AbrirKit();
        editor.showModal();
    });
    connect(btEscolher, &QPushButton::clicked, this, [this] { Escolher(); });
    connect(btSair, &QPushButton::clicked, this, [this] {
        itens.reset();
        reject();
    });

    kits_ = pos::listaKits(pos::conexaoVendas());
    posicao_ = 0;
    preencher();
}

// Leaves posicao_ just after the last kit shown, which is the start of the next page; that is why
// Proxima only has to call it again.
void T_frmkit::preencher()
{
    for (QPushButton* b : bit)
        b->setText(QString());
    int i = 0;
    while (i < 9 && posicao_ < kits_.recordCount()) {
        bit[i++]->setText(kits_.field(posicao_, QStringLiteral("numero")).asString());
        ++posicao_;
    }
    btProximo->setEnabled(posicao_ < kits_.recordCount());
}

void T_frmkit::Proxima()
{
    preencher();
}

// With 20 kits the last page leaves posicao_ at 20: (19 / 9) * 9 gives 18 as its start, and 18 - 9
// gives 9 for the page before. On the first page both results stop at 0.
void T_frmkit::Anterior()
{
    btProximo->setEnabled(true);
    // Back to the start of the page before the one shown.
    const int inicioAtual = std::max(0, ((posicao_ - 1) / 9) * 9);
    posicao_ = std::max(0, inicioAtual - 9);
    preencher();
}

void T_frmkit::Escolher()
{
    const QString numero = pnlnumero->text().trimmed();
    if (numero.isEmpty())
        return;
    itens = pos::itensDoKit(pos::conexaoVendas(), numero.toInt());
    accept();
}

void T_frmkit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!pnlnumero->text().isEmpty())
            Escolher();
        return;
    case Qt::Key_Backspace:
        // Backspace clears the whole number, not just its last digit.
        pnlnumero->clear();
        return;
    case Qt::Key_Escape:
        itens.reset();
        reject();
        return;
    default:
        // Any printable character is added, not only digits; a text that is not a number becomes 0
        // in Escolher.
        if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
            pnlnumero->setText(pnlnumero->text() + event->text());
            return;
        }
        ui::Form::keyPressEvent(event);
    }
}

namespace pos {

// An empty optional means the operator left without choosing, which differs from a chosen kit
// whose list has no items.
std::optional<DataSet> escolherKit(QWidget* dono)
{
    T_frmkit f(dono);
    f.showModal();
    return f.itens;
}

} // namespace pos
