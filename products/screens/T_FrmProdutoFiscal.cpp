// The fiscal fields of the product forms: NCM and its species, fiscal class, CFOP lists and the
// services list, and the key rules of the code and upper-case fields.

#include "core/DataModules.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/ErroAplicacao.h"
#include "core/Parametros.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ConsultasCadastro.h"
#include "products/screens/T_FrmProdutoBase.h"
#include "products/screens/TelasFiscais.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Rows of a fiscal reference table; a failed read reaches the operator and gives none.
DataSet lerTabelaFiscal(const QString& sql, const Params& p = {})
{
    try {
        return _dm().ConnecDm.select(sql, p);
    } catch (const DbError& e) {
        ui::mostrarErroAplicacao(e);
        return DataSet();
    }
}

// Only the first character counts, so "1 - Servico" is a service and an empty type is not. The NCM
// rules below use this to let services through without an NCM.
bool ehServico(const QComboBox* tipo)
{
    return tipo->currentText().startsWith(u'1');
}

} // namespace

// The static is built on the first call and shared by every form. The reference is mutable, so
// this is also where the fiscal windows get installed; an empty member means the window is not
// there.
produtos::TelasFiscais& produtos::telasFiscais()
{
    static TelasFiscais t;
    return t;
}

void T_FrmProdutoBase::ligarFiscal()
{
    // The fiscal registers' windows, when installed.
    const produtos::TelasFiscais& telas = produtos::telasFiscais();
    // Button states are read once, here. A window installed after the form was wired leaves its
    // button disabled, so installation has to come before ligar().
    btChamaTabelaNCM->setEnabled(bool(telas.escolherNcm));
    SpeedButton4->setEnabled(bool(telas.classesFiscais));
    btcstpiscofins->setEnabled(bool(telas.tabelaPisCofins));
    btTabelaPisCofins->setEnabled(bool(telas.tabelaPisCofins));
    connect(btChamaTabelaNCM, &QPushButton::clicked, this, &T_FrmProdutoBase::btChamaTabelaNCMClick);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] {
        // Tested again at click time because the shared table can change after the button was
        // enabled, and calling an empty std::function throws.
        if (produtos::telasFiscais().classesFiscais)
            produtos::telasFiscais().classesFiscais(this);
    });
    for (QPushButton* b : {btcstpiscofins, btTabelaPisCofins})
        connect(b, &QPushButton::clicked, this, [this] {
            if (produtos::telasFiscais().tabelaPisCofins)
                produtos::telasFiscais().tabelaPisCofins(this);
        });

    // Code: letters, digits, blank and "-", typed letters in upper case.
    txtCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 \\-]*")), txtCodigo));
    ui::campoMaiusculo(txtCodigo);
    ui::campoMaiusculo(Edit3);
    // Only an editable combo has a line edit; on a pick-only one lineEdit() is null.
    if (EditGrupo->lineEdit())
        ui::campoMaiusculo(EditGrupo->lineEdit());
    if (Editsubgrupo->lineEdit())
        ui::campoMaiusculo(Editsubgrupo->lineEdit());
    // Accepts nothing up to three digits, that is empty or 0 to 999. An empty box is saved as 0,
    // since valoresProduto() uses toInt().
    txtDiasValidade->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), txtDiasValidade));
    // Combos whose list is closed take no typed character (the list is opened and picked from).
    for (QComboBox* c : {cbounidade, cboUnidEmbalagem, cboSituacao, cboTipo, cbodesconto, txtAtivaDesc, cboclasse,
                         Cbotrib1, cbotrib2, cboCF, cboCFOPEntrada, cboCFOPSaida, tribPIS, tribIPI, tribCOFINS,
                         cbocstCofinsEntrada, cboCodSuspensaoPIS, cboCodSuspensaoCOFINS, cboIcms})
        aceitarTeclas(c);
    if (edicao_) {
        aceitarTeclas(cbosecao);
        aceitarTeclas(cboGrade);
    } else {
        aceitarTeclas(cboCSTPisEntrada);
    }
    // Commission types are the letters A to J; valoresProduto() stores the first character and
    // falls back to "A" when there is none.
    aceitarTeclas(cbocom, QStringLiteral("ABCDEFGHIJ"));
}

// Registers the combo and, if it is editable, its line edit too: that inner widget is a separate
// QObject that receives the typed keys itself. Only the line edit present at the time of this call
// is covered.
void T_FrmProdutoBase::aceitarTeclas(QComboBox* c, const QString& aceitas)
{
    teclasAceitas_.insert(c, aceitas);
    c->installEventFilter(this);
    if (c->lineEdit()) {
        teclasAceitas_.insert(c->lineEdit(), aceitas);
        c->lineEdit()->installEventFilter(this);
    }
}

void T_FrmProdutoBase::btChamaTabelaNCMClick()
{
    // Needed although the button is disabled without the window, because txtncmExit() calls this
    // method directly.
    if (!produtos::telasFiscais().escolherNcm)
        return;
    const QString ncm = produtos::telasFiscais().escolherNcm(this);
    // An empty answer means nothing was picked, and both NCM fields keep what they had.
    if (ncm.isEmpty())
        return;
    txtncm->setText(ncm);
    // The species is the first two digits of the NCM: "22030000" gives "22".
    txtncmEsp->setText(ncm.left(2));
}

// Returns false after telling the operator and putting the focus back. An NCM still empty after
// the lookup is accepted; one of 1 to 7 characters is refused when invoices are issued, so "2203"
// fails and "22030000" passes.
bool T_FrmProdutoBase::txtncmExit()
{
    if (ehServico(cboTipo))
        return true;
    // With invoices issued, an empty NCM is first looked up in the NCM table.
    if (parametrosAtuais().cf.sim(QStringLiteral("EmitirNF_e")) && txtncm->text().trimmed().isEmpty())
        btChamaTabelaNCMClick();
    // Read again because the lookup above may just have filled the field.
    const QString ncm = txtncm->text().trimmed();
    if (parametrosAtuais().cf.sim(QStringLiteral("EmitirNF_e")) && !ncm.isEmpty() && ncm.size() < 8) {
        T_frmMensagens::Mensagem(QStringLiteral("O código NCM deve conter no mínimo 8 caracteres."), u'I', {mbOk});
        txtncm->setFocus();
        return false;
    }
    if (!ncm.isEmpty())
        txtncmEsp->setText(ncm.left(2));
    return true;
}

// Brings the species back in line with the NCM each time the field is entered, overwriting what
// was typed there. Services and products without an NCM keep their own text.
void T_FrmProdutoBase::txtncmEspEnter()
{
    if (!ehServico(cboTipo) && !txtncm->text().isEmpty())
        txtncmEsp->setText(txtncm->text().left(2));
}

bool T_FrmProdutoBase::txtncmEspExit()
{
    if (ehServico(cboTipo) || !parametrosAtuais().cf.sim(QStringLiteral("EmitirNF_e")) || txtncmEsp->text().size() >= 2)
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("A espécie do NCM deve conter no mínimo 2 caracteres."), u'I', {mbOk});
    txtncmEsp->setFocus();
    return false;
}

// Rebuilds the list on each entry. The current text is saved first because clear() drops it, and
// "000 - Nenhuma" is added before the table rows so that a failed read still leaves one choice.
void T_FrmProdutoBase::cboCFEnter()
{
    const QString atual = cboCF->currentText();
    cboCF->clear();
    cboCF->addItem(QStringLiteral("000 - Nenhuma"));
    DataSet cf = lerTabelaFiscal(QStringLiteral("select codigo, descricao from classefiscal order by codigo"));
    for (int i = 0; i < cf.recordCount(); ++i)
        cboCF->addItem(cf.field(i, QStringLiteral("codigo")).asString() + QLatin1Char('-') +
                       cf.field(i, QStringLiteral("descricao")).asString());
    const int i = cboCF->findText(atual);
    cboCF->setCurrentIndex(std::max(0, i));
}

// Checks the class by the first three characters of the text, as valoresProduto() stores it. A
// match also sets reducao, the ICMS base reduction that is saved with the product. A failed read
// gives no rows and so ends in the refusal as well.
bool T_FrmProdutoBase::cboCFExit()
{
    const QString t = cboCF->currentText();
    if (cancelando() || t.isEmpty() || (!edicao_ && t.left(3) == u"000"))
        return true;
    DataSet cf = lerTabelaFiscal(QStringLiteral("select reducao from classefiscal where codigo = :c"),
                                 {{QStringLiteral("c"), t.left(3)}});
    if (!cf.isEmpty()) {
        reducao = cf.field(0, QStringLiteral("reducao")).asCurrency();
        return true;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Classificação Fiscal não encontrada !"), u'I', {mbOk});
    cboCF->setFocus();
    return false;
}

// Refills both CFOP lists whenever their tab is shown. Both texts are saved before the clearing
// and put back after the filling; rows whose tipo is neither "E" nor "S" go to no list.
void T_FrmProdutoBase::abaCfopShow()
{
    const QString entrada = cboCFOPEntrada->currentText(), saida = cboCFOPSaida->currentText();
    cboCFOPEntrada->clear();
    cboCFOPSaida->clear();
    DataSet op = lerTabelaFiscal(QStringLiteral("select codigo, descricao, tipo from nfoperacao limit 100"));
    for (int i = 0; i < op.recordCount(); ++i) {
        const QString item = op.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                             op.field(i, QStringLiteral("descricao")).asString();
        const QString tipo = op.field(i, QStringLiteral("tipo")).asString();
        if (tipo == u"E")
            cboCFOPEntrada->addItem(item);
        else if (tipo == u"S")
            cboCFOPSaida->addItem(item);
    }
    cboCFOPEntrada->setCurrentText(entrada);
    cboCFOPSaida->setCurrentText(saida);
}

bool T_FrmProdutoBase::cboListaServicosExit()
{
    const QString t = cboListaServicos->currentText();
    if (t.isEmpty() || t == u"0000")
        return true;
    // Only an entry of the list makes the product a service; a code the list does not hold is refused
    // (an empty list holds none).
    if (cboListaServicos->findText(t, Qt::MatchExactly) >= 0) {
        // Selected by position, so the service type must stay second in cboTipo. From here on
        // ehServico() is true and the NCM checks no longer apply.
        cboTipo->setCurrentIndex(1); // "1 - Servico"
        return true;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Código de serviço não encontrado !"), u'C', {mbOk});
    cboListaServicos->setFocus();
    return false;
}
