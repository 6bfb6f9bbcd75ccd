/*
 * Looks up a typed boleto number and opens the customer's statement for it. Leaving the field and
 * pressing OK both pass through txtnrboletoExit, so the search receives the number in one form.
 * Afterwards the field is emptied for the next boleto.
 */
#include "banking/screens/T_frmboleto.h"

#include "banking/BoletoNumero.h"
#include "banking/Servicos.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmboleto::T_frmboleto(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Baixa pelo boleto bancário"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Nr. Controle Boleto Bancário"), this));
    txtnrboleto = campoNomeado(this, "txtnrboleto", 20);
    raiz->addWidget(txtnrboleto);
    auto* botoes = new QHBoxLayout;
    btok = botaoNomeado(this, "btok", QStringLiteral("&OK"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(btok);
    botoes->addWidget(btsair);
    raiz->addLayout(botoes);
    new ui::SaidaDoCampo(txtnrboleto, [this] { txtnrboletoExit(); });
    connect(btok, &QPushButton::clicked, this, &T_frmboleto::btokClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmboleto::primeiraExibicao() { txtnrboleto->setFocus(); }

// Rewrites the field with the padded number, so 123 becomes 00123. A blank field is left blank
// instead of being turned into a number.
void T_frmboleto::txtnrboletoExit()
{
    if (!txtnrboleto->text().trimmed().isEmpty())
        txtnrboleto->setText(banking::numeroBoletoDigitado(txtnrboleto->text()));
}

void T_frmboleto::btokClick()
{
    txtnrboletoExit();
    // With the till closed the statement is still opened this once (it refuses the receipt itself).
    if (!glb_caixaAberto)
        btok->setEnabled(false);
    // Stays empty when nothing matches. A failed search is told apart by the false result below,
    // so the operator does not get a not-found message on top of the error.
    std::optional<banking::BoletoAchado> achado;
    if (!ui::comErroMostrado([&] { achado = banking::procurarBoleto(_dm4().ConnecDm4, txtnrboleto->text().trimmed()); }))
        return;
    if (!achado) {
        T_frmMensagens::Mensagem(banking::boletoNaoEncontrado(), u'I', {mbOk});
        txtnrboleto->setFocus();
        // The rejected number stays selected, so typing replaces it.
        txtnrboleto->selectAll();
        return;
    }
    ui::comErroMostrado([&] { banking::servicos().extratoBoleto(this, achado->codigo, achado->bloquete); });
    txtnrboleto->clear();
    txtnrboleto->setFocus();
}
