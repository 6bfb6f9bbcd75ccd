/*
 * Dialog that copies a purchase entry from another configured database into the current one. The
 * constructor reads the source database name into banco_ and builds the fields; leaving the number
 * field loads that entry's header from the source and shows it read-only, with freight, expenses
 * and ST as percentages of the products. Confirming repeats the number check, asks the user, and
 * copies the entry using the same banco_. The number of the new entry is kept in novaEntrada
 * before the dialog closes as accepted.
 */
#include "purchasing/screens/T_frmImpEntrada.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/EntradasAbertas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Connection& cx()
{
    return _dm4().ConnecDm4;
}

// Share of the total as text: 30 over 600 gives 5 percent. A zero total yields zero instead of a
// division by zero, and multiplying by 100 before dividing keeps rounding in the quotient from
// being magnified.
QString percentual(Currency valor, Currency total)
{
    return (total == Currency() ? Currency() : valor * Currency::fromUnits(100) / total).toString(2) +
           QLatin1Char('%');
}

} // namespace

T_frmImpEntrada::T_frmImpEntrada(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmImpEntrada"));
    setWindowTitle(QStringLiteral("Importação de Entrada de Produtos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(windowTitle(), this));
    // Must come before the label, which prints banco_. If the lookup fails, the error is shown and
    // the form is still built.
    ui::comErroMostrado([&] { banco_ = entradas_abertas::bancoOrigemConfigurado(cx(), glb_filial); });
    lblBanco = new QLabel(QStringLiteral("Atenção:Origem  está vindo do banco de dados\n%1 configurado nas "
                                         "configurações.")
                              .arg(banco_),
                          this);
    raiz->addWidget(lblBanco);
    auto* g = new QGridLayout;
    int linha = 0, coluna = 0;
    // Creates an edit with its label and places it at the next free position, so the order of the
    // calls below is the layout. Three fields fit in a row, each using a label column and an edit
    // column: the fifth call lands in row 1, columns 2 and 3. Unless entrada is true, the edit is
    // read-only and skipped by Tab.
    auto campo = [&](const char* nome, const QString& rotulo, bool entrada = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(!entrada);
        if (!entrada)
            e->setFocusPolicy(Qt::NoFocus);
        g->addWidget(new QLabel(rotulo, this), linha, coluna * 2);
        g->addWidget(e, linha, coluna * 2 + 1);
        if (++coluna == 3) {
            coluna = 0;
            ++linha;
        }
        return e;
    };
    txtnumero = campo("txtnumero", QStringLiteral("Entrada Número:"), true);
    txtnf = campo("txtnf", QStringLiteral("NF:"));
    txtfornecedor = campo("txtfornecedor", QStringLiteral("Fornecedor:"));
    txtemissao = campo("txtemissao", QStringLiteral("Emissão:"));
    txtbaseicms = campo("txtbaseicms", QStringLiteral("Base ICMS:"));
    txticms = campo("txticms", QStringLiteral("Valor ICMS:"));
    txtbasest = campo("txtbasest", QStringLiteral("Base ICMS Subst.:"));
    txtst = campo("txtst", QStringLiteral("Valor ICMS Subst.:"));
    txtipi = campo("txtipi", QStringLiteral("IPI:"));
    txtfrete = campo("txtfrete", QStringLiteral("Frete:"));
    txtdespesas = campo("txtdespesas", QStringLiteral("Despesas Acessórias:"));
    txtprodutos = campo("txtprodutos", QStringLiteral("Total dos Produtos:"));
    txtnota = campo("txtnota", QStringLiteral("Total da Nota:"));
    txtdescontos = campo("txtdescontos", QStringLiteral("Descontos:"));
    txtoperacao = campo("txtoperacao", QStringLiteral("Operação:"));
    txtcfop = campo("txtcfop", QStringLiteral("CFOP Entrada:"));
    PercFrete = campo("PercFrete", QStringLiteral("% Frete:"));
    PercDespesas = campo("PercDespesas", QStringLiteral("% Despesas:"));
    PercSubst = campo("PercSubst", QStringLiteral("% ICMS Subst.:"));
    raiz->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btConfirma = new QPushButton(QStringLiteral("&Confirma Importação"), this);
    btConfirma->setObjectName(QStringLiteral("btConfirma"));
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    btSair->setObjectName(QStringLiteral("btSair"));
    botoes->addStretch();
    for (QPushButton* b : {btConfirma, btSair}) {
        // In a QDialog an auto-default button is pressed by Enter, so without this Enter in the
        // number field could start the import or close the form.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    conferencias_ = new ui::ConferenciaCampos(this);
    // Ties the lookup to leaving the number field; its bool result tells whether the number was
    // accepted.
    conferencias_->conferirAoSair(txtnumero, [this] { return txtnumeroExit(); });
    // The exit button is exempt, so a number that cannot be found does not keep the user from
    // closing the form.
    conferencias_->semConferenciaPara(btSair);
    // Both separators typed anywhere on the form become the point.
    connect(txtnumero, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText does not emit textEdited, so the replacement cannot call this handler again. It
        // moves the cursor to the end, which is why it runs only when a comma is present.
        if (t.contains(QLatin1Char(',')))
            txtnumero->setText(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
    });
    connect(btConfirma, &QPushButton::clicked, this, &T_frmImpEntrada::btConfirmaClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    txtnumero->setFocus();
}

// Looks the entry up in the source database and fills the display fields. False means the lookup
// failed or found nothing, and the focus returns to the number. An empty number counts as
// accepted, so the user can pass through the field; btConfirmaClick refuses it later.
bool T_frmImpEntrada::txtnumeroExit()
{
    const QString n = txtnumero->text().trimmed();
    if (n.isEmpty())
        return true;
    DataSet d;
    if (!ui::comErroMostrado([&] { d = entradas_abertas::lerOrigem(cx(), banco_, n.toLongLong()); })) {
        txtnumero->setFocus();
        return false;
    }
    if (d.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Entrada \"%1\" não encontrada!").arg(n), u'I', {mbOk});
        txtnumero->setFocus();
        return false;
    }
    auto valor = [&](const char* c) { return d.field(0, QLatin1String(c)).asCurrency(); };
    auto texto = [&](const char* c) { return d.field(0, QLatin1String(c)).asString(); };
    txtnf->setText(texto("nf"));
    txtfornecedor->setText(texto("fornecedor"));
    const QDate emissao = d.field(0, QStringLiteral("dataemissao")).asDate();
    // An entry without a valid issue date shows an empty field.
    txtemissao->setText(emissao.isValid() ? emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // Pairs each edit with its source column; a new amount needs only another pair here, plus its
    // field in the constructor.
    const std::pair<QLineEdit*, const char*> valores[] = {
        {txtbaseicms, "baseicms"}, {txticms, "icms"},     {txtbasest, "baseicmssubst"}, {txtst, "icmssubst"},
        {txtipi, "ipi"},           {txtfrete, "frete"},   {txtdespesas, "despesas"},    {txtprodutos, "valorprodutos"},
        {txtnota, "valornota"},    {txtdescontos, "descontos"}};
    for (const auto& [e, c] : valores)
        e->setText(valor(c).toString(2));
    txtoperacao->setText(texto("operacao"));
    txtcfop->setText(texto("cfopentrada"));
    // The product total is the base of all three percentages, not the invoice total. When it is
    // zero they all show zero.
    const Currency produtos = valor("valorprodutos");
    PercFrete->setText(percentual(valor("frete"), produtos));
    PercDespesas->setText(percentual(valor("despesas"), produtos));
    PercSubst->setText(percentual(valor("icmssubst"), produtos));
    return true;
}

void T_frmImpEntrada::btConfirmaClick()
{
    // The number has to pass its check before anything is copied, whichever way the button was
    // pressed.
    if (!conferencias_->conferirCampos({txtnumero}))
        return;
    // Needed separately because txtnumeroExit accepts an empty number.
    if (txtnumero->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o número da entrada de origem !"), u'I', {mbOk});
        txtnumero->setFocus();
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma importação ? "), u'Q', {mbSim, mbNao}))
        return;
    qint64 novo = 0;
    // Two outcomes are kept apart: an exception is shown and ends here, while a novo still at 0
    // means the source entry was not found. In both cases the dialog stays open and novaEntrada is
    // untouched.
    if (!ui::comErroMostrado(
            [&] { novo = entradas_abertas::copiar(cx(), sessaoAtual(), banco_, txtnumero->text().toLongLong()); }))
        return;
    if (novo == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Entrada \"%1\" não encontrada!").arg(txtnumero->text().trimmed()),
                                 u'I', {mbOk});
        return;
    }
    // Set before accept(), so the new number is already in place when the dialog closes; it
    // changes only after a successful copy.
    novaEntrada = novo;
    T_frmMensagens::Mensagem(QStringLiteral("Importação realizada com sucesso !"), u'I', {mbOk});
    btConfirma->setEnabled(false);
    accept();
}
