/*
 * Holds the two entry forms of the raw material register, one for new materials and one for
 * changing an existing one. Both get the same fields from campos and compute the total through
 * totalDigitado when a field is left. The new form proposes a code, checks the fields, saves and
 * stays open for the next material. The change form works on a one-row data set given by the list
 * and closes with Accepted after a save, which tells the list to reload.
 */
#include "services/screens/T_frmProdMatCad.h"

#include "core/Helpers.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "services/MateriaPrima.h"
#include "services/screens/FabricaTelas.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace fabrica;

namespace {

// Offers the common units but also accepts typed ones.
QComboBox* unidades(QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("cbounidade"));
    c->setEditable(true);
    c->addItems({QStringLiteral("UN"), QStringLiteral("M"), QStringLiteral("PC"), QStringLiteral("KG"),
                 QStringLiteral("L")});
    // The line edit exists only once the box is editable, so setEditable must come before this
    // call. The limit keeps typed units at two characters, like the longest ones offered.
    c->lineEdit()->setMaxLength(2);
    return c;
}

// Creates the fields shared by both forms and hands them back through the reference parameters.
// The pointers hold nothing usable before this call, so a constructor must run it before it
// touches or connects a field.
void campos(QWidget* f, QFormLayout* l, QLineEdit*& codigo, QLineEdit*& descricao, QComboBox*& unidade,
            QLineEdit*& quantidade, QLineEdit*& custo, QLineEdit*& total)
{
    codigo = ui::Form::campoNomeado(f, "txtcodigo", 5);
    descricao = ui::Form::campoNomeado(f, "txtdescricao", 50);
    ui::campoMaiusculo(descricao);
    unidade = unidades(f);
    quantidade = ui::Form::valorNomeado(f, "txtquantidade");
    custo = ui::Form::valorNomeado(f, "txtcusto");
    custo->setText(QStringLiteral("0.00000"));
    total = ui::Form::valorNomeado(f, "txtcustototal");
    // The total is only computed, so it takes neither typing nor focus and the Tab key passes over
    // it.
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    l->addRow(QStringLiteral("Código:"), codigo);
    l->addRow(QStringLiteral("Descrição:"), descricao);
    l->addRow(QStringLiteral("Unidade:"), unidade);
    l->addRow(QStringLiteral("Quantidade:"), quantidade);
    l->addRow(QStringLiteral("Custo R$:"), custo);
    l->addRow(QStringLiteral("Custo Total R$:"), total);
}

} // namespace

// Both texts must be numbers for a product to be shown: "2" and "1.5" give "3.00", while "2" and
// an empty cost give "0.00" and no message. Reporting a bad number is left to the save handlers.
QString totalDigitado(const QString& quantidade, const QString& custo)
{
    const auto q = ui::valorDigitado(quantidade);
    const auto c = ui::valorDigitado(custo);
    return (q && c ? custoTotalMateria(*q, *c) : Currency()).format(u"##0.00");
}

T_frmProdMatCad::T_frmProdMatCad(const QString& filial, QWidget* parent) : ui::Form(parent), filial_(filial)
{
    setObjectName(QStringLiteral("frmProdMatCad"));
    setWindowTitle(QStringLiteral("Cadastro de Produto Matéria Prima"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    auto* l = new QFormLayout;
    campos(this, l, txtcodigo, txtdescricao, cbounidade, txtquantidade, txtcusto, txtcustototal);
    raiz->addLayout(l);
    auto* b = new QHBoxLayout;
    b->addStretch();
    btcadastrar = botaoFabrica(this, "btcadastrar", QStringLiteral("&Cadastrar"), b);
    btsair = botaoFabrica(this, "btsair", QStringLiteral("&Sair"), b);
    raiz->addLayout(b);
    conferencias_ = new ui::ConferenciaCampos(this);
    // The exit button is exempted from the field checks, so leaving the form does not depend on
    // them.
    conferencias_->semConferenciaPara(btsair);
    // Pads the code on leaving the field: "7" becomes "00007". An empty code stays empty, so the
    // save handler can still recognise it as missing. Returning true lets the focus move on in
    // both cases.
    conferencias_->conferirAoSair(txtcodigo, [this] {
        if (!txtcodigo->text().trimmed().isEmpty())
            txtcodigo->setText(CompletaZeros(txtcodigo->text().trimmed(), 5));
        return true;
    });
    conferencias_->conferirAoSair(txtquantidade, [this] { recalcular(); return true; });
    conferencias_->conferirAoSair(txtcusto, [this] { recalcular(); return true; });
    // Routes the code field's events through eventFilter, which needs to see the field gain focus.
    txtcodigo->installEventFilter(this);
    connect(btcadastrar, &QPushButton::clicked, this, &T_frmProdMatCad::btcadastrarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

// Passing false leaves the code empty when the register has no number to propose yet.
void T_frmProdMatCad::primeiraExibicao()
{
    PegarProximoCodigo(false);
    txtcodigo->setFocus();
}

// Asks for a new number whenever the operator comes back to the code field from another field,
// replacing what it held. The event still goes on to the base class, so the field handles its
// focus as usual.
bool T_frmProdMatCad::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtcodigo && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        PegarProximoCodigo(true);
    return ui::Form::eventFilter(watched, event);
}

// Puts the next number in the code field, unpadded: 12 appears as "12" and becomes "00012" when
// the field is left. Without a next number it writes "1" if aoEntrar is true and clears the field
// otherwise. On a database error it returns early and the field keeps its text.
void T_frmProdMatCad::PegarProximoCodigo(bool aoEntrar)
{
    std::optional<int> proximo;
    if (!ui::comErroMostrado([&] { proximo = proximoCodigoMateria(conexaoMaterias()); }))
        return;
    if (proximo)
        txtcodigo->setText(QString::number(*proximo));
    else
        txtcodigo->setText(aoEntrar ? QStringLiteral("1") : QString());
    // The proposal is selected so that typing a different code replaces it.
    txtcodigo->selectAll();
}

void T_frmProdMatCad::recalcular()
{
    txtcustototal->setText(totalDigitado(txtquantidade->text(), txtcusto->text()));
}

// Saves a new material in the branch given at construction. The inputs are tested before anything
// is written, and each failed test returns with the form open.
void T_frmProdMatCad::btcadastrarClick()
{
    // Runs the three checks first, so the code read below is already padded and the total matches
    // the amounts.
    if (!conferencias_->conferirCampos({txtcodigo, txtquantidade, txtcusto}))
        return;
    MateriaPrima m;
    m.codigo = txtcodigo->text().trimmed();
    m.descricao = txtdescricao->text().trimmed();
    m.unidade = cbounidade->currentText().trimmed();
    const auto q = ui::valorDigitado(txtquantidade->text());
    const auto c = ui::valorDigitado(txtcusto->text());
    // The code is tested before the description, so with both missing the focus goes to the code.
    if (m.codigo.isEmpty() || m.descricao.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o código e a descrição !"), u'C', {mbOk});
        (m.codigo.isEmpty() ? txtcodigo : txtdescricao)->setFocus();
        return;
    }
    if (!q || !c) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite a quantidade e o custo !"), u'C', {mbOk});
        (!q ? txtquantidade : txtcusto)->setFocus();
        return;
    }
    m.quantidade = *q;
    m.custo = *c;
    bool gravou = false;
    if (!ui::comErroMostrado([&] { gravou = cadastrarMateria(conexaoMaterias(), filial_, m); }))
        return;
    // A false result means the branch already holds this code. The other fields keep their text,
    // so only the code has to be settled before saving again.
    if (!gravou) {
        T_frmMensagens::Mensagem(QStringLiteral("Código já cadastrado nesta filial !"), u'C', {mbOk});
        PegarProximoCodigo(true);
        // PegarProximoCodigo writes the number without leading zeros, so the padding is repeated
        // here: "12" becomes "00012".
        txtcodigo->setText(CompletaZeros(txtcodigo->text(), 5));
        txtcodigo->setFocus();
        return;
    }
    // Prepares the form for the next material. The unit is not reset, so a run of materials with
    // the same unit needs it chosen once.
    PegarProximoCodigo(false);
    txtquantidade->setText(QStringLiteral("0.00"));
    txtcustototal->setText(QStringLiteral("0.00"));
    txtcusto->setText(QStringLiteral("0.00000"));
    txtdescricao->clear();
    txtcodigo->setFocus();
}

// Fills the fields from the first row of its own copy of the material; an empty data set leaves
// them at their initial values.
T_frmProdMatAlt::T_frmProdMatAlt(const DataSet& materia, QWidget* parent) : ui::Form(parent), materia_(materia)
{
    setObjectName(QStringLiteral("frmProdMatAlt"));
    setWindowTitle(QStringLiteral("Alteração de Produto Matéria Prima"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    auto* l = new QFormLayout;
    campos(this, l, txtcodigo, txtdescricao, cbounidade, txtquantidade, txtcusto, txtcustototal);
    // Code and quantity are shown but cannot be edited or reached with Tab; the save passes
    // neither of them.
    for (QLineEdit* e : {txtcodigo, txtquantidade}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    raiz->addLayout(l);
    auto* b = new QHBoxLayout;
    b->addStretch();
    btalterar = botaoFabrica(this, "btalterar", QStringLiteral("&Alterar"), b);
    btsair = botaoFabrica(this, "btsair", QStringLiteral("&Sair"), b);
    raiz->addLayout(b);
    // The form is the parent and deletes this object, so no member is kept for it.
    auto* conf = new ui::ConferenciaCampos(this);
    conf->conferirAoSair(txtcusto, [this] { recalcular(); return true; });
    connect(btalterar, &QPushButton::clicked, this, &T_frmProdMatAlt::btalterarClick);
    // The exit button ends with Rejected, and the list then skips its reload.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    if (!materia_.isEmpty()) {
        txtcodigo->setText(materia_.field(0, QStringLiteral("codigo")).asString());
        txtdescricao->setText(materia_.field(0, QStringLiteral("descricao")).asString());
        cbounidade->setEditText(materia_.field(0, QStringLiteral("unidade")).asString());
        txtquantidade->setText(materia_.field(0, QStringLiteral("quantidade")).asCurrency().format(u"##0.00"));
        // The cost is written with four decimals plus a fixed zero to fit the five-decimal style
        // of the field: 1.2345 shows as "1.23450".
        txtcusto->setText(materia_.field(0, QStringLiteral("custo")).asCurrency().toString(4) + QLatin1Char('0'));
        txtcustototal->setText(materia_.field(0, QStringLiteral("custototal")).asCurrency().format(u"##0.00"));
    }
}

void T_frmProdMatAlt::primeiraExibicao() { txtdescricao->setFocus(); }

void T_frmProdMatAlt::recalcular()
{
    txtcustototal->setText(totalDigitado(txtquantidade->text(), txtcusto->text()));
}

void T_frmProdMatAlt::btalterarClick()
{
    // Refreshes the total in case the save starts without the cost field having been left.
    recalcular();
    const auto c = ui::valorDigitado(txtcusto->text());
    if (!c) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o custo !"), u'C', {mbOk});
        txtcusto->setFocus();
        return;
    }
    bool alterou = false;
    try {
        // The row is found by inc, and only description, unit and cost are sent.
        alterou = alterarMateria(conexaoMaterias(), materia_.field(0, QStringLiteral("inc")).asInteger(),
                                 txtdescricao->text().trimmed(), cbounidade->currentText().trimmed(), *c);
    } catch (const DbError& e) {
        // A database error keeps the form open with the typed values, so the save can be repeated.
        T_frmMensagens::Mensagem(QStringLiteral("Verifique o erro :") + db::textoAoOperador(e), u'E', {mbOk});
        return;
    }
    if (!alterou) {
        T_frmMensagens::Mensagem(QStringLiteral("O produto não existe mais: outra estação o excluiu !"), u'E', {mbOk});
        // The row is gone, so no later attempt could succeed and the form closes.
        reject();
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Produto alterado com sucesso !"), u'I', {mbOk});
    accept();
}
