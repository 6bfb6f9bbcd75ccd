/*
 * Edits the ICMS data of one product, exchanged with the opener as a tributos::Icms value. The
 * opener sets acao before calling definir(), because definir() ends in cboTipoSelect(), and the
 * varrer() it runs already reads acao. The selected CST decides which fields are enabled, through
 * the bit mask from tributos::camposDoCst. On confirmation lidos() gathers the widgets, and the
 * processed result is kept in confirmados_ for the opener to fetch with valores().
 */
#include "products/screens/T_frmPrdTributos.h"

#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* percentualTrib(QWidget* pai)
{
    auto* e = new QLineEdit(QStringLiteral("0.00"), pai);
    ui::Form::makeAmountField(e);
    ui::campoNumerico(e, ui::TipoNumero::Decimal);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Rates and reductions use the default of two decimals; definir() asks for three for the ST
// margin, in line with the 0.000 the constructor puts in that field.
QString textoTrib(Currency v, int dec = 2)
{
    return v.toString(dec);
}

} // namespace

T_frmPrdTributos::T_frmPrdTributos(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Tributação"));
    setFocusColouring(true);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    cboTipo = new QComboBox(this);
    cboTipo->addItems(tributos::listaCstAssistente());
    cboOrigem = new QComboBox(this);
    cboOrigem->addItems(tributos::listaOrigens());
    cboModalidade = new QComboBox(this);
    cboModalidade->addItems(tributos::listaModalidades());
    icms = percentualTrib(this);
    percRed = percentualTrib(this);
    cboDeterminacao = new QComboBox(this);
    cboDeterminacao->addItems(tributos::listaModalidadesST());
    icmsST = percentualTrib(this);
    percRedST = percentualTrib(this);
    MargVrAdST = percentualTrib(this);
    MargVrAdST->setText(QStringLiteral("0.000"));
    SpeedButton11 = new QPushButton(QStringLiteral("Explicação para o ECF"), this);
    f->addRow(QStringLiteral("* Tipo de Tributação:"), cboTipo);
    f->addRow(QStringLiteral("Origem:"), cboOrigem);
    f->addRow(QStringLiteral("Modalidade de determinação da Base de Cálculo:"), cboModalidade);
    f->addRow(QStringLiteral("Alíquota ICMS:"), icms);
    auto* red = new QHBoxLayout;
    red->addWidget(percRed);
    red->addWidget(SpeedButton11);
    f->addRow(QStringLiteral("Percentual de redução da Base de Cálculo:"), red);
    f->addRow(QStringLiteral("Modalidade de determinação da Base de Cálculo do ICMS ST:"), cboDeterminacao);
    f->addRow(QStringLiteral("Alíquota ICMS ST:"), icmsST);
    f->addRow(QStringLiteral("Percentual de redução do ICMS ST:"), percRedST);
    f->addRow(QStringLiteral("Percentual da Margem de Valor  Adicionado ICMS ST:"), MargVrAdST);
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    b->addWidget(btConfirmar);
    b->addWidget(btCancelar);
    v->addLayout(b);
    // activated is emitted only when the operator picks an entry. Code that changes cboTipo
    // itself, as definir() does, must call cboTipoSelect() afterwards.
    connect(cboTipo, &QComboBox::activated, this, [this] { cboTipoSelect(); });
    connect(btConfirmar, &QPushButton::clicked, this, &T_frmPrdTributos::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The maker's web page is not opened; the explanation stays a message.
    connect(SpeedButton11, &QPushButton::clicked, this, [] {
        T_frmMensagens::Mensagem(QStringLiteral("Cadastre uma aliquota para a redução no ECF. Veja a explicação a "
                                                "seguir na internet. "),
                                 u'I', {mbOk});
    });
}

void T_frmPrdTributos::definir(const tributos::Icms& v)
{
    // The full text is tried first. A miss gives -1, which max() turns into entry 0, and that
    // entry stays selected if the comparison by code below finds nothing either.
    cboTipo->setCurrentIndex(std::max(0, cboTipo->findText(v.cst)));
    if (cboTipo->findText(v.cst) < 0) {
        // A stored code ("60") selects the entry it begins.
        for (int i = 0; i < cboTipo->count(); ++i)
            if (tributos::codigoTributacao(cboTipo->itemText(i)) == tributos::codigoTributacao(v.cst))
                cboTipo->setCurrentIndex(i);
    }
    // The combos are not editable, so setCurrentText() with a text missing from the list leaves
    // the current entry as it is.
    cboOrigem->setCurrentText(v.origem);
    cboModalidade->setCurrentText(v.modalidade);
    icms->setText(textoTrib(v.aliquota));
    percRed->setText(textoTrib(v.reducao));
    cboDeterminacao->setCurrentText(v.modalidadeST);
    icmsST->setText(textoTrib(v.aliquotaST));
    percRedST->setText(textoTrib(v.reducaoST));
    MargVrAdST->setText(textoTrib(v.margemST, 3));
    cboTipoSelect();
}

// Puts the eight fields that depend on the CST into one state; cboTipo is not among them.
// Switching off also wipes them while acao is "cadastrar": amounts go to 0.00 and combos to index
// -1, whose text is empty. With another acao only the enabled state changes.
void T_frmPrdTributos::varrer(bool habilitar)
{
    for (QLineEdit* e : {icms, percRed, icmsST, percRedST, MargVrAdST}) {
        e->setEnabled(habilitar);
        if (!habilitar && acao == u"cadastrar")
            e->setText(QStringLiteral("0.00"));
    }
    for (QComboBox* c : {cboOrigem, cboModalidade, cboDeterminacao}) {
        c->setEnabled(habilitar);
        if (!habilitar && acao == u"cadastrar")
            c->setCurrentIndex(-1);
    }
}

// The wipe in varrer(false) comes before the mask is applied, so while registering, each new CST
// choice also discards what was typed in fields that end up enabled again. The mask itself only
// sets enabled states: Origem | AliquotaIcms, for instance, opens just cboOrigem and icms.
void T_frmPrdTributos::cboTipoSelect()
{
    varrer(false);
    const unsigned on = tributos::camposDoCst(cboTipo->currentText());
    cboOrigem->setEnabled(on & tributos::Origem);
    cboModalidade->setEnabled(on & tributos::Modalidade);
    icms->setEnabled(on & tributos::AliquotaIcms);
    percRed->setEnabled(on & tributos::Reducao);
    cboDeterminacao->setEnabled(on & tributos::ModalidadeST);
    icmsST->setEnabled(on & tributos::AliquotaST);
    percRedST->setEnabled(on & tributos::ReducaoST);
    MargVrAdST->setEnabled(on & tributos::MargemST);
}

void T_frmPrdTributos::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    FormShow();
}

void T_frmPrdTributos::FormShow()
{
    // A show event can come again after the window was hidden. Without this flag the wipe in
    // cboTipoSelect() would then erase what the operator had typed.
    if (mostrado_)
        return;
    mostrado_ = true;
    if (acao == u"cadastrar")
        cboTipoSelect();
    cboTipo->setFocus();
}

// Disabled fields are read as well, and a combo at index -1 yields an empty string.
tributos::Icms T_frmPrdTributos::lidos() const
{
    tributos::Icms v;
    v.cst = cboTipo->currentText();
    v.origem = cboOrigem->currentText();
    v.modalidade = cboModalidade->currentText();
    v.aliquota = Currency::fromString(icms->text());
    v.reducao = Currency::fromString(percRed->text());
    v.modalidadeST = cboDeterminacao->currentText();
    v.aliquotaST = Currency::fromString(icmsST->text());
    v.reducaoST = Currency::fromString(percRedST->text());
    v.margemST = Currency::fromString(MargVrAdST->text());
    return v;
}

// confirmados_ is written only here and before accept(), so it is ready when the opener continues.
// After a cancel valores() still returns the earlier content, a default Icms if nothing was ever
// confirmed.
void T_frmPrdTributos::btConfirmarClick()
{
    confirmados_ = tributos::confirmarAssistente(lidos());
    accept();
}
