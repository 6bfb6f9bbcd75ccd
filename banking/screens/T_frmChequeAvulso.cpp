/*
 * Collects the data of one cheque in a small form and sends it to the cheque printer. The
 * constructor builds the fields, primeiraExibicao sets the date and the focus, and btImprimirClick
 * gathers the fields into a DadosCheque for the fiscal layer. The bank code is normalised by
 * txtBancoExit, which both leaving the field and printing run.
 */
#include "banking/screens/T_frmChequeAvulso.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "fiscal/ImpressoraCheque.h"
#include "fiscal/Servicos.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/SaidaDoCampo.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The widgets get their parents here, so Qt frees them with the window. The limits passed to
// campoNomeado are 3 for the bank, 60 for the payee and 23 for the city.
T_frmChequeAvulso::T_frmChequeAvulso(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Dados do Cheque:"), this);
    auto* f = new QFormLayout(grupo);
    txtBanco = campoNomeado(grupo, "txtBanco", 3);
    ui::campoNumerico(txtBanco, ui::TipoNumero::Inteiro);
    txtValor = valorNomeado(grupo, "txtValor");
    txtFavorecido = campoNomeado(grupo, "txtFavorecido", 60);
    ui::campoMaiusculo(txtFavorecido);
    txtCidade = campoNomeado(grupo, "txtCidade", 23);
    txtData = new QDateEdit(grupo);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Código do Banco:"), txtBanco);
    f->addRow(QStringLiteral("Valor:"), txtValor);
    f->addRow(QStringLiteral("Favorecido:"), txtFavorecido);
    f->addRow(QStringLiteral("Cidade:"), txtCidade);
    f->addRow(QStringLiteral("Data:"), txtData);
    raiz->addWidget(grupo);
    auto* botoes = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir"));
    btCancelar = botaoNomeado(this, "btCancelar", QStringLiteral("Cancelar"));
    botoes->addWidget(btImprimir);
    botoes->addWidget(btCancelar);
    raiz->addLayout(botoes);

    new ui::SaidaDoCampo(txtBanco, [this] { txtBancoExit(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmChequeAvulso::primeiraExibicao()
{
    // The program's date goes first; the computer's date serves when glb_data is not a valid date.
    txtData->setDate(glb_data.isValid() ? glb_data : QDate::currentDate());
    txtBanco->setFocus();
}

// Trims and then fills to three digits, so "1" becomes "001". A code already filled stays the
// same, which lets it run twice for one print.
void T_frmChequeAvulso::txtBancoExit()
{
    txtBanco->setText(CompletaZeros(txtBanco->text().trimmed(), 3));
}

bool T_frmChequeAvulso::btImprimirClick()
{
    // The bank as it stands after its zero fill, even when the field was not left before the click.
    txtBancoExit();
    fiscal::cheque::DadosCheque d;
    d.banco = txtBanco->text();
    d.valor = ui::valorDoCampo(txtValor);
    d.favorecido = txtFavorecido->text();
    d.cidade = txtCidade->text();
    d.data = txtData->date();
    // mostrar receives the printer's answer and its ok field becomes the result; the fields are
    // not cleared.
    return fiscal::mostrar(fiscal::cheque::preencherNaImpressoraCheque(d)).ok;
}
