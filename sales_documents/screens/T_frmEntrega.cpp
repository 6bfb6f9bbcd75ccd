// "Dados Entrega": the delivery data of a document (recipient, address, remark, postal code, time and
// date), saved under the right mudarenderecoentrega or a release.
#include "sales_documents/screens/T_frmaentregar.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "customers/Servicos.h"
#include "platform/ui/ErroAplicacao.h"
#include "sales_documents/Entrega.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the form and wires its buttons. The document and customer codes are not read here;
// primeiraExibicao and the click handlers use them later, so the caller can set them between
// construction and display.
T_frmEntrega::T_frmEntrega(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmEntrega"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    auto* v = new QVBoxLayout(this);
    lblTitulo = ui::Form::rotuloTitulo(QStringLiteral("Dados Entrega: Doc:"), this);
    v->addWidget(lblTitulo);
    auto* g = new QGridLayout;
    txtrecebedor = campoNomeado(this, "txtrecebedor", 50);
    btcliente = botaoNomeado(this, "btcliente", QStringLiteral("..."));
    txtendent = campoNomeado(this, "txtendent", 50);
    txtnument = campoNomeado(this, "txtnument", 10);
    txtbaient = campoNomeado(this, "txtbaient", 30);
    txtcidadeent = campoNomeado(this, "txtcidadeent", 30);
    TxtCep = campoNomeado(this, "TxtCep");
    // The mask supplies the punctuation: the digits 12345678 appear, and are read back by text(),
    // as "12.345-678".
    TxtCep->setInputMask(QStringLiteral("99.999-999"));
    cbohora = new QComboBox(this);
    cbohora->setObjectName(QStringLiteral("cbohora"));
    cbohora->setEditable(true);
    // The list offers 00:00 and then each full hour from 05:00 to 21:00, 18 entries in all. The
    // hour is padded to two digits, so 5 becomes "05:00". The box is editable, so other times can
    // be typed.
    cbohora->addItem(QStringLiteral("00:00"));
    for (int h = 5; h <= 21; ++h)
        cbohora->addItem(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
    // addItem on an empty box makes the first entry current; going back to -1 leaves the time
    // blank, so 00:00 is not saved unless it was chosen.
    cbohora->setCurrentIndex(-1);
    DataEnt = new QDateEdit(QDate::currentDate(), this);
    DataEnt->setObjectName(QStringLiteral("DataEnt"));
    DataEnt->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtentrega = campoNomeado(this, "txtentrega", 150);
    const auto linha = [&](int l, const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, this), l, 0);
        g->addWidget(w, l, 1);
    };
    linha(0, QStringLiteral("Recebedor:"), txtrecebedor);
    g->addWidget(btcliente, 0, 2);
    linha(1, QStringLiteral("Endereço:"), txtendent);
    linha(2, QStringLiteral("Número:"), txtnument);
    linha(3, QStringLiteral("Bairro:"), txtbaient);
    linha(4, QStringLiteral("Cidade:"), txtcidadeent);
    linha(5, QStringLiteral("CEP:"), TxtCep);
    linha(6, QStringLiteral("Hora:"), cbohora);
    linha(7, QStringLiteral("Data:"), DataEnt);
    linha(8, QStringLiteral("Obs.:"), txtentrega);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    btcaptura = botaoNomeado(this, "btcaptura", QStringLiteral("Captura Dados do Documento"));
    btok = botaoNomeado(this, "btok", QStringLiteral("&OK"));
    btcancelar = botaoNomeado(this, "btcancelar", QStringLiteral("Cancelar"));
    b->addWidget(btcaptura);
    b->addStretch();
    b->addWidget(btok);
    b->addWidget(btcancelar);
    v->addLayout(b);
    resize(560, 360);
    connect(btcaptura, &QPushButton::clicked, this, &T_frmEntrega::btcapturaClick);
    connect(btcliente, &QPushButton::clicked, this, &T_frmEntrega::btclienteClick);
    connect(btok, &QPushButton::clicked, this, &T_frmEntrega::btokClick);
    connect(btcancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// The title is completed here and not in the constructor because documento is filled in after the
// window has been built.
void T_frmEntrega::primeiraExibicao()
{
    lblTitulo->setText(QStringLiteral("Dados Entrega: Doc:") + documento);
    txtrecebedor->setFocus();
}

// Fills the fields from the customer record of the document. It does nothing without a customer
// code or when an address is already typed, so a captured record does not replace an address
// entered by hand.
void T_frmEntrega::btcapturaClick()
{
    if (codCliente == 0 || !txtendent->text().trimmed().isEmpty())
        return;
    DataSet c;
    // The emptiness test runs only after a successful query. A failed query has already shown its
    // error; a customer that is not found leaves the fields as they are, without a message.
    if (!ui::comErroMostrado([&] {
            c = _dm3().ConnecDm3.select(QStringLiteral("select * from clientes where codigo=:c"),
                                        {{QStringLiteral("c"), codCliente}});
        }) ||
        c.isEmpty())
        return;
    // Reads one field of the first row as text; the query is by customer code, so that row is the
    // customer.
    const auto f = [&](const char* n) { return c.field(0, QString::fromLatin1(n)).asString(); };
    txtrecebedor->setText(f("nome"));
    txtendent->setText(f("endereco"));
    txtnument->setText(f("numero"));
    txtbaient->setText(f("bairro"));
    TxtCep->setText(f("cep"));
    txtcidadeent->setText(f("cidade"));
}

// Fills the same fields from a customer picked in the list. Unlike btcapturaClick it has no test
// on the address, so a choice replaces what was typed; closing the picker without a choice changes
// nothing.
void T_frmEntrega::btclienteClick()
{
    const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, {});
    if (!r.escolhido || r.vazio())
        return;
    const auto f = [&](const char* n) { return r.cliente.field(0, QString::fromLatin1(n)).asString(); };
    txtrecebedor->setText(f("nome"));
    txtendent->setText(f("endereco"));
    txtnument->setText(f("numero"));
    txtbaient->setText(f("bairro"));
    TxtCep->setText(f("cep"));
    txtcidadeent->setText(f("cidade"));
}

// Saves the delivery data if the operator holds the right or obtains a release. The release is
// requested only when the right is missing, because the second test is not reached otherwise.
void T_frmEntrega::btokClick()
{
    if (!acesso::temDireito(QStringLiteral("mudarenderecoentrega")) &&
        !acesso::pedirLiberacao(QStringLiteral("mudarenderecoentrega"), QStringLiteral("Mudar Endereço de Entrega"),
                                acesso::PedidoRemoto{})) {
        // A refused release keeps the window open but turns off saving and the customer picker;
        // nothing in this file turns them on again. Cancelling still works.
        btok->setEnabled(false);
        btcliente->setEnabled(false);
        return;
    }
    // The texts are taken as typed, without trimming, and the postal code keeps the punctuation of
    // its mask.
    documentos::DadosEntrega d;
    d.recebedor = txtrecebedor->text();
    d.observacao = txtentrega->text();
    d.endereco = txtendent->text();
    d.numero = txtnument->text();
    d.cidade = txtcidadeent->text();
    d.cep = TxtCep->text();
    d.bairro = txtbaient->text();
    d.hora = cbohora->currentText();
    d.data = DataEnt->date();
    // The window closes with accept only after the data has been written. On an error it stays
    // open with the typed data, so the operator can try again.
    if (ui::comErroMostrado([&] { documentos::gravarDadosEntrega(_dm3().ConnecDm3, documento.toLongLong(), d); }))
        accept();
}
