// The sub-accounts of the expense chart: adding, altering (the branch's postings follow), deleting,
// blocking and releasing, and the switches of the sub-account panel.
#include "payables/screens/T_frmDespesa.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace payables;

namespace {

Connection& conexaoSubcontas()
{
    return _dm().ConnecDm;
}

} // namespace

// A sub-account needs a parent, so without a current account the panel stays closed. The number
// box is enabled again here because btaltSubContaClick leaves it disabled.
void T_frmDespesa::BitBtn1Click()
{
    if (contaAtual() < 0)
        return;
    lblTituloSub->setText(QStringLiteral(" Cadastramento de sub-conta..."));
    BtConfirmar->setVisible(true);
    BtAlterar->setVisible(false);
    txtsubconta->setEnabled(true);
    abrirPainel(pnlSubConta);
    txtsubconta->setFocus();
}

// Builds the record that both saving handlers send. Without a current account, conta stays an
// empty string instead of reading row -1. The boxes show display text, so only the leading code is
// kept: three characters for the seller, one for the type.
SubcontaDespesa T_frmDespesa::subcontaDoPainel() const
{
    SubcontaDespesa d;
    d.filial = filial();
    d.grupo = glb_grupo;
    const int l = contaAtual();
    d.conta = l < 0 ? QString() : contas().field(l, QStringLiteral("conta")).asString();
    d.subconta = txtsubconta->text().trimmed();
    d.descricao = txtdescsub->text().trimmed();
    d.despesa = chkDespesa->isChecked();
    d.creditoBancario = chkbancoCR->isChecked();
    d.debitoBancario = ChkBancoDB->isChecked();
    d.comissaoVendedor = chkcomissao->isChecked();
    d.vendedor = cbovendedor->currentText().left(3).trimmed();
    d.comissaoCobrador = chkCobrador->isChecked();
    const QString cob = cboCobrador->currentText();
    // The collector's code is whatever precedes the first dash: "12-ABC" gives "12". Text without
    // a dash gives an empty code, so items put in this box must carry one.
    d.cobrador = cob.contains(QLatin1Char('-')) ? cob.section(QLatin1Char('-'), 0, 0) : QString();
    d.tipo = cboTipo->currentText().left(1);
    return d;
}

// There are three ways out: an error already shown by comErroMostrado, a refusal text returned by
// incluirSubconta, or a saved record. The first two return before the list is reloaded or the
// description cleared, so the typed values stay for correction.
void T_frmDespesa::BtConfirmarClick()
{
    // Runs the number box's exit handler before the panel is read, so the record is built from
    // whatever that handler leaves in the boxes.
    txtsubcontaExit();
    const SubcontaDespesa d = subcontaDoPainel();
    std::optional<QString> recusa;
    if (!ui::comErroMostrado([&] { recusa = incluirSubconta(conexaoSubcontas(), d); }))
        return;
    if (recusa) {
        aviso(*recusa, QLatin1Char('C'));
        // The focus depends on the opening words of the refusal text, so rewording that message in
        // the payables code also means changing this test.
        if (recusa->startsWith(QStringLiteral("Conta para comissão")))
            cbovendedor->setFocus();
        return;
    }
    AtualizarSubcontas();
    T_frmMensagens::Informacao(QStringLiteral("Sub-Conta (") + d.descricao + QStringLiteral(") cadastrada com sucesso \nna despesa (") +
              lblConta->text() + QStringLiteral(")."));
    // The panel stays open for a further sub-account of the same account. Only the description is
    // cleared here; the switches keep their state.
    txtdescsub->clear();
    txtsubconta->setFocus();
}

void T_frmDespesa::btfecharsubClick()
{
    fecharPainel(pnlSubConta);
    DBGrid2->setFocus();
}

// Loads the current row into the panel for alteration. The flags are stored as text, and only "S"
// checks a box; an empty or different value leaves it unchecked.
void T_frmDespesa::btaltSubContaClick()
{
    const int l = subcontaAtual();
    if (l < 0)
        return;
    const DataSet& s = subcontas();
    lblTituloSub->setText(QStringLiteral("Alteração Sub-Conta"));
    BtConfirmar->setVisible(false);
    BtAlterar->setVisible(true);
    txtsubconta->setText(s.field(l, QStringLiteral("idsubconta")).asString());
    // The number identifies the sub-account being altered, so it is locked. subcontaDoPainel still
    // reads the text of the disabled box and sends the same number back.
    txtsubconta->setEnabled(false);
    txtdescsub->setText(s.field(l, QStringLiteral("descricao")).asString());
    chkDespesa->setChecked(s.field(l, QStringLiteral("despesa")).asString() == QLatin1String("S"));
    chkbancoCR->setChecked(s.field(l, QStringLiteral("creditobancario")).asString() == QLatin1String("S"));
    ChkBancoDB->setChecked(s.field(l, QStringLiteral("debitobancario")).asString() == QLatin1String("S"));
    const QString vend = s.field(l, QStringLiteral("vendedorcomissao")).asString();
    // The box gets just the stored code as its single item, without a query; cbovendedorEnter
    // fetches the full list when it runs.
    cbovendedor->clear();
    cbovendedor->addItem(vend);
    chkcomissao->setChecked(!vend.isEmpty());
    cbovendedor->setEnabled(!vend.isEmpty());
    // Index 1 has to be the entry starting with V, since subcontaDoPainel saves the first letter
    // of the text shown. Other stored values select index 0.
    cboTipo->setCurrentIndex(s.field(l, QStringLiteral("tipodespesa")).asString() == QLatin1String("V") ? 1 : 0);
    const QString cob = s.field(l, QStringLiteral("cobradorcomissao")).asString();
    cboCobrador->clear();
    // The dash is added so that subcontaDoPainel can cut the code out again: a stored "7" becomes
    // "7-" and is read back as "7".
    cboCobrador->addItem(cob.isEmpty() ? QString() : cob + QLatin1Char('-'));
    chkCobrador->setChecked(!cob.isEmpty());
    cboCobrador->setEnabled(!cob.isEmpty());
    abrirPainel(pnlSubConta);
    txtdescsub->setFocus();
}

// An error or a refusal leaves the panel open with its contents; the list is reloaded and the
// panel closed only after alterarSubconta accepts the record.
void T_frmDespesa::BtAlterarClick()
{
    std::optional<QString> recusa;
    if (!ui::comErroMostrado([&] { recusa = alterarSubconta(conexaoSubcontas(), subcontaDoPainel()); }))
        return;
    if (recusa) {
        aviso(*recusa, QLatin1Char('C'));
        return;
    }
    AtualizarSubcontas();
    btfecharsubClick();
}

void T_frmDespesa::BitBtn2Click()
{
    const int l = subcontaAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhuma subconta cadastrada na conta ") + lblConta->text() + QStringLiteral(" !"),
              QLatin1Char('C'));
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir a subconta ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // The deletion is keyed by group, account and sub-account, without the branch, whereas
    // blocking in btbloqsubcontaClick passes the branch. The list is reloaded even after an error,
    // so it shows what the database holds.
    ui::comErroMostrado([&] {
        excluirSubconta(conexaoSubcontas(), glb_grupo, subcontas().field(l, QStringLiteral("idconta")).asString(),
                        subcontas().field(l, QStringLiteral("idsubconta")).asString());
    });
    AtualizarSubcontas();
}

void T_frmDespesa::btbloqsubcontaClick()
{
    const int l = subcontaAtual();
    if (l < 0)
        return;
    // liberada only chooses the wording of the question. The new state is not passed on;
    // alternarLiberadaSubconta receives just the keys.
    const bool liberada = subcontas().field(l, QStringLiteral("liberada")).asString() == QLatin1String("S");
    if (!T_frmMensagens::Mensagem(liberada ? QStringLiteral("Bloquear sub-conta ?")
                                           : QStringLiteral("Desbloquear sub-conta ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    ui::comErroMostrado([&] {
        alternarLiberadaSubconta(conexaoSubcontas(), filial(),
                                 subcontas().field(l, QStringLiteral("idconta")).asString(),
                                 subcontas().field(l, QStringLiteral("idsubconta")).asString());
    });
    AtualizarSubcontas();
}

// Seller commission excludes collector commission and both bank switches, and it forces the
// expense switch on. The collector's selection is dropped on unchecking too, because that line
// stands before the test.
void T_frmDespesa::chkcomissaoClick()
{
    cboCobrador->setCurrentIndex(-1);
    cbovendedor->setEnabled(chkcomissao->isChecked());
    if (chkcomissao->isChecked()) {
        chkDespesa->setChecked(true);
        chkbancoCR->setChecked(false);
        ChkBancoDB->setChecked(false);
        chkCobrador->setChecked(false);
        cboCobrador->setEnabled(false);
    }
}

// Mirror of chkcomissaoClick with seller and collector exchanged; a change to the exclusions in
// one has to be made in the other.
void T_frmDespesa::chkCobradorClick()
{
    cbovendedor->setCurrentIndex(-1);
    cboCobrador->setEnabled(chkCobrador->isChecked());
    if (chkCobrador->isChecked()) {
        chkDespesa->setChecked(true);
        chkbancoCR->setChecked(false);
        ChkBancoDB->setChecked(false);
        chkcomissao->setChecked(false);
        cbovendedor->setEnabled(false);
    }
}

// Bank credit clears debit and both commissions, with their selections and boxes, whatever its own
// new state is. chkDespesa is left as it was.
void T_frmDespesa::chkbancoCRClick()
{
    ChkBancoDB->setChecked(false);
    chkcomissao->setChecked(false);
    chkCobrador->setChecked(false);
    cbovendedor->setCurrentIndex(-1);
    cboCobrador->setCurrentIndex(-1);
    cbovendedor->setEnabled(false);
    cboCobrador->setEnabled(false);
}

// Pairs with the first line of chkbancoCRClick: a click on either bank switch drops the other.
void T_frmDespesa::ChkBancoDBClick()
{
    chkbancoCR->setChecked(false);
}

// Reloads the sellers of the chosen branch on each entry. The shown text is saved first because
// clear() discards it, and it is selected again only if an item matches it; otherwise the index
// becomes -1.
void T_frmDespesa::cbovendedorEnter()
{
    const QString atual = cbovendedor->currentText();
    ui::comErroMostrado([&] {
        cbovendedor->clear();
        cbovendedor->addItems(itensVendedores(conexaoSubcontas(), filial()));
    });
    cbovendedor->setCurrentIndex(cbovendedor->findText(atual));
}

// Same reload as for the sellers, except that the collectors are fetched without a branch.
void T_frmDespesa::cboCobradorEnter()
{
    const QString atual = cboCobrador->currentText();
    ui::comErroMostrado([&] {
        cboCobrador->clear();
        cboCobrador->addItems(itensCobradores(conexaoSubcontas()));
    });
    cboCobrador->setCurrentIndex(cboCobrador->findText(atual));
}
