/*
 * Takes one product of a stock count and its quantity, split between deposit and shelves. Most of
 * the work hangs on focus changes: eventFilter sends them to the Exit and Enter methods. Leaving
 * the code looks the product up and fills produto, grade and the quantity; the other handlers read
 * the three amounts with lida(), pass them through the estoque rules and write them back with
 * mostrar(). The owner opens the panel with abrirNovo or abrirAlteracao and is called back through
 * aoConfirmar and aoCancelar.
 */
#include "stock/screens/PainelDigitacao.h"

#include "core/DataModules.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Form.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Empty or unreadable text counts as zero, so the division rules always get a number. Where the
// difference between zero and unreadable matters, use quantidade().
Currency valorDigitado(const QLineEdit* e)
{
    return Currency::parse(QStringView(e->text()).trimmed()).value_or(Currency());
}

QString textoDigitado(Currency c)
{
    return c.toString(2);
}

} // namespace

PainelDigitacao::PainelDigitacao(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlDigitacao"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Digitação"), this), 0, 0, 1, 6);
    txtcodigo = new QLineEdit(this);
    txtcodigo->setMaxLength(20);
    txtqtd = new QLineEdit(this);
    txtdeposito = new QLineEdit(this);
    txtqtdprat = new QLineEdit(this);
    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    chkCodBarras = new QCheckBox(QStringLiteral("Pesquisa por Cód. Barras"), this);
    chkPersistirDep = new QCheckBox(QStringLiteral("Persistir"), this);
    chkPersistirPrat = new QCheckBox(QStringLiteral("Persistir"), this);
    lblDescricao = new QLabel(this);
    const std::pair<QObject*, const char*> nomes[] = {{txtcodigo, "txtcodigo"},
                                                      {txtqtd, "txtqtd"},
                                                      {txtdeposito, "txtdeposito"},
                                                      {txtqtdprat, "txtqtdprat"},
                                                      {btConfirmar, "btConfirmarDig"},
                                                      {btCancelar, "btCancelarDig"},
                                                      {chkCodBarras, "chkCodBarras"},
                                                      {chkPersistirDep, "chkPersistirDep"},
                                                      {chkPersistirPrat, "chkPersistirPrat"},
                                                      {lblDescricao, "lblDescricao"}};
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    for (QLineEdit* e : {txtqtd, txtdeposito, txtqtdprat}) {
        e->setMaxLength(12);
        ui::campoNumerico(e, ui::TipoNumero::ComSinal);
        ui::Form::makeAmountField(e);
    }
    // Without the filter on these four fields none of the Exit and Enter methods would run.
    for (QLineEdit* e : {txtcodigo, txtqtd, txtdeposito, txtqtdprat})
        e->installEventFilter(this);
    // Ticking "Persistir" leaves the focus where it is (it is no leaving of the code or quantity).
    chkPersistirDep->setFocusPolicy(Qt::TabFocus);
    chkPersistirPrat->setFocusPolicy(Qt::TabFocus);
    g->addWidget(new QLabel(QStringLiteral("Código:"), this), 1, 0);
    g->addWidget(txtcodigo, 1, 1);
    g->addWidget(chkCodBarras, 1, 2, 1, 2, Qt::AlignLeft);
    g->addWidget(lblDescricao, 2, 0, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Quantidade:"), this), 3, 0);
    g->addWidget(txtqtd, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Depósito:"), this), 4, 0);
    g->addWidget(txtdeposito, 4, 1);
    g->addWidget(chkPersistirDep, 4, 2, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Qtd.Prat."), this), 4, 3);
    g->addWidget(txtqtdprat, 4, 4);
    g->addWidget(chkPersistirPrat, 4, 5, Qt::AlignLeft);
    g->addWidget(btCancelar, 5, 4);
    g->addWidget(btConfirmar, 5, 5);
    // Enter goes code, quantity, deposit, shelves, "&Confirmar".
    QWidget* ordem[] = {txtcodigo,  txtqtd,       txtdeposito,     txtqtdprat,      btConfirmar,
                        btCancelar, chkCodBarras, chkPersistirDep, chkPersistirPrat};
    // Each call places a widget right after the one before it, so the chain has to be built from
    // front to back.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    // Uses clicked and not toggled: txtcodigoExit unticks this box in code, which emits no clicked
    // and so does not pull the focus back to the code field.
    connect(chkCodBarras, &QCheckBox::clicked, this, [this] { txtcodigo->setFocus(); });
    // The two "Persistir" exclude each other.
    connect(chkPersistirDep, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking the other box fires its own toggled with false, which does nothing here, so
        // the two handlers do not keep calling each other.
        if (on)
            chkPersistirPrat->setChecked(false);
    });
    connect(chkPersistirPrat, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkPersistirDep->setChecked(false);
    });
    // The button neither checks the amounts nor closes the panel; that is left to aoConfirmar.
    connect(btConfirmar, &QPushButton::clicked, this, [this] {
        if (aoConfirmar)
            aoConfirmar();
    });
    // Puts back the state a change may have left, the disabled code field and alterarItem, before
    // hiding. aoCancelar comes last, so the owner finds the panel already reset.
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        limpar();
        txtcodigo->setEnabled(true);
        alterarItem = false;
        hide();
        if (aoCancelar)
            aoCancelar();
    });
    hide();
}

// Clears what belongs to one product. The "Persistir" boxes, the barcode box and alterarItem are
// not touched, so the operator's choices carry over to the next item.
void PainelDigitacao::limpar()
{
    txtcodigo->clear();
    lblDescricao->clear();
    txtqtd->setText(QStringLiteral("0.00"));
    txtdeposito->setText(QStringLiteral("0.00"));
    txtqtdprat->setText(QStringLiteral("0.00"));
    produto.reset();
    grade = QStringLiteral("nenhuma");
}

void PainelDigitacao::abrirNovo()
{
    limpar();
    alterarItem = false;
    show();
    // abrirAlteracao may have left the field disabled, and a disabled widget ignores setFocus().
    txtcodigo->setEnabled(true);
    txtcodigo->setFocus();
}

// limpar() has to run first, as it resets the produto and grade that are set next. Only the total
// quantity is filled in; deposit and shelves start at 0.00.
void PainelDigitacao::abrirAlteracao(const estoque::ProdutoEstoque& p, Currency qtd, const QString& gradeDaLinha)
{
    limpar();
    produto = p;
    grade = gradeDaLinha;
    alterarItem = true;
    txtcodigo->setText(p.codigo);
    lblDescricao->setText(p.descricao);
    txtqtd->setText(textoDigitado(qtd));
    show();
    // The product of an existing line is fixed. A disabled code field also makes txtcodigoExit
    // return at once, so the product and grade given here are not replaced by a new lookup.
    txtcodigo->setEnabled(false);
    txtqtd->setFocus();
    txtqtd->selectAll();
}

// Returns no value when the text cannot be read as a number, which lets the caller tell a bad
// entry from a real zero.
std::optional<Currency> PainelDigitacao::quantidade() const
{
    return Currency::parse(QStringView(txtqtd->text()).trimmed());
}

// The boxes exclude each other, so the order of the two tests does not affect the result.
estoque::Persistir PainelDigitacao::persistir() const
{
    if (chkPersistirDep->isChecked())
        return estoque::Persistir::Deposito;
    if (chkPersistirPrat->isChecked())
        return estoque::Persistir::Prateleiras;
    return estoque::Persistir::Nenhum;
}

estoque::Divisao PainelDigitacao::lida() const
{
    return {valorDigitado(txtqtd), valorDigitado(txtdeposito), valorDigitado(txtqtdprat)};
}

// Works from the fields as they stand and changes none of them, so the result follows the ticked
// box even if the quantity field was never left.
estoque::Divisao PainelDigitacao::divisao() const
{
    return estoque::aplicarPersistir(lida(), persistir());
}

// Writes the amounts back with two decimals, so a typed 7 shows as 7.00 after a handler has run.
void PainelDigitacao::mostrar(const estoque::Divisao& d)
{
    txtqtd->setText(textoDigitado(d.quantidade));
    txtdeposito->setText(textoDigitado(d.deposito));
    txtqtdprat->setText(textoDigitado(d.prateleiras));
}

bool PainelDigitacao::eventFilter(QObject* watched, QEvent* event)
{
    const bool entra = event->type() == QEvent::FocusIn;
    // Both kinds of focus event pass here, but just those that focoEntreCampos accepts.
    if ((entra || event->type() == QEvent::FocusOut) && ui::Form::focoEntreCampos(event)) {
        if (watched == txtcodigo && !entra)
            txtcodigoExit();
        else if (watched == txtqtd && !entra)
            txtqtdExit();
        else if ((watched == txtdeposito || watched == txtqtdprat) && entra)
            parteEnter();
        else if (watched == txtdeposito)
            txtdepositoExit();
        else if (watched == txtqtdprat)
            txtqtdpratExit();
    }
    // The event is passed on, so the field still does its own focus handling.
    return QFrame::eventFilter(watched, event);
}

void PainelDigitacao::txtcodigoExit()
{
    // In a focus-out the new focus is already set: leaving towards these looks nothing up.
    QWidget* destino = QApplication::focusWidget();
    // A hidden panel and a locked code field are skipped too: in a change the product is already
    // known.
    if (!isVisible() || !txtcodigo->isEnabled() || destino == btCancelar || destino == chkCodBarras)
        return;
    // A negative quantity is dealt with before any lookup, because a successful lookup overwrites
    // the quantity field.
    if (valorDigitado(txtqtd) < Currency()) {
        txtqtd->setFocus();
        return;
    }
    // Leaving the code empty opens the product picker. Closing it without a choice brings the
    // focus back to the code.
    if (txtcodigo->text().trimmed().isEmpty()) {
        std::optional<DataSet> escolhido = produtos::servicos().escolherProduto(window(), {});
        if (!escolhido || escolhido->isEmpty()) {
            txtcodigo->setFocus();
            return;
        }
        txtcodigo->setText(escolhido->field(0, QStringLiteral("codigo")).asString());
        // The picker returned a product code, not a barcode, so the lookup below must not search
        // by barcode.
        chkCodBarras->setChecked(false);
    }
    std::optional<estoque::ProdutoEstoque> p;
    // After a failed read p is empty as well, so this return has to come before the test of p,
    // which would report the code as not found.
    if (!ui::comErroMostrado([&] {
            p = estoque::lerProduto(_dm().ConnecDm, filial, txtcodigo->text().trimmed(), chkCodBarras->isChecked());
        }))
        return;
    if (!p) {
        // Drops the product of an earlier lookup, so it cannot be taken together with a code that
        // was not found.
        produto.reset();
        T_frmMensagens::Mensagem(QStringLiteral("Código não encontrado na filial origem !"), u'C', {mbOk});
        txtcodigo->clear();
        lblDescricao->clear();
        txtcodigo->setFocus();
        return;
    }
    produto = p;
    // The typed text may have been a barcode; the field now shows the product's own code.
    txtcodigo->setText(p->codigo);
    grade = QStringLiteral("nenhuma");
    txtqtd->setText(textoDigitado(p->quantidade));
    if (p->temGrade) {
        // The grade picker gets the first five characters of filial, while lerProduto gets it
        // whole. An empty answer keeps "nenhuma", set above.
        const QString g = produtos::servicos().escolherGrade(window(), p->codigo, filial.left(5));
        if (!g.isEmpty())
            grade = g;
    }
    lblDescricao->setText(p->descricao);
    txtqtd->setFocus();
    // With the text selected, the first key typed replaces the quantity that was filled in.
    txtqtd->selectAll();
}

// A negative quantity holds the focus here. With a "Persistir" box ticked the split is worked out
// and shown at once, and if persistirAoConfirmar is set the focus jumps to the confirm button,
// past the deposit and shelves fields. With neither box ticked the amounts stay as typed.
void PainelDigitacao::txtqtdExit()
{
    if (valorDigitado(txtqtd) < Currency()) {
        txtqtd->setFocus();
        return;
    }
    if (persistir() != estoque::Persistir::Nenhum) {
        mostrar(divisao());
        if (persistirAoConfirmar)
            btConfirmar->setFocus();
    }
}

// Serves both part fields: the split is brought up to date on entering, before the operator types
// over it.
void PainelDigitacao::parteEnter()
{
    mostrar(estoque::aoEntrarParte(lida()));
}

// The amounts are shown again whether or not the rule accepts them, and a refusal puts the focus
// back in the deposit field.
void PainelDigitacao::txtdepositoExit()
{
    estoque::Divisao d = lida();
    const bool ok = estoque::aoSairDeposito(d);
    mostrar(d);
    if (!ok)
        txtdeposito->setFocus();
}

void PainelDigitacao::txtqtdpratExit()
{
    // Same steps as for the deposit, with the shelves rule: read, apply, show, and only then
    // decide on the focus, so the operator returns to amounts already updated.
    estoque::Divisao d = lida();
    const bool ok = estoque::aoSairPrateleiras(d);
    mostrar(d);
    if (!ok)
        txtqtdprat->setFocus();
}
