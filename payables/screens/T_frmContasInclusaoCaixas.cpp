// The boxes of the payables entry that read their lists when entered: sectors and sub-sectors (with
// the payment defaults a sub-sector fills in), branches, expense accounts and bank accounts; the
// sectors register and the parameters window opened from the entry.
#include "payables/screens/T_frmContasInclusao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "payables/PlanoDespesas.h"
#include "payables/screens/T_FrmSetorcp.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

using namespace payables;

namespace {

Connection& conexaoCaixas()
{
    return _dm2().ConnecDM2;
}

// The item of a sector or sub-sector list whose code is `codigo` (-1 when none).
int indiceDoCodigo(const QComboBox* lista, int codigo)
{
    for (int i = 0; i < lista->count(); ++i)
        if (codigoDoItem(lista->itemText(i)) == codigo)
            return i;
    return -1;
}

// The code of an account item "00001 GERAIS": its first five characters.
QString codigoDaConta(const QString& item)
{
    return item.left(5).trimmed();
}

} // namespace

// Fills the list when the box is entered with nothing chosen; a box that already shows a sector is
// left as it is. Callers that want a fresh list must therefore clear the box first, as
// SpeedButton2Click does.
void T_frmContasInclusao::cboSetoresEnter()
{
    if (!cboSetores->currentText().isEmpty())
        return;
    ui::comErroMostrado([&] {
        cboSetores->clear();
        const DataSet s = listarSetores(conexaoCaixas());
        for (int i = 0; i < s.recordCount(); ++i)
            cboSetores->addItem(s.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                                s.field(i, QStringLiteral("descricao")).asString());
        // Qt selects the first item added to an empty combo box. Undoing that leaves the box
        // blank, so the operator has to choose and the next entry reads the list again.
        cboSetores->setCurrentIndex(-1);
    });
}

void T_frmContasInclusao::cboSubSetorEnter()
{
    if (!cboSubSetor->currentText().isEmpty())
        return;
    ui::comErroMostrado([&] {
        cboSubSetor->clear();
        // The list depends on the sector shown in cboSetores at this moment, so the sector must be
        // chosen before this runs.
        const DataSet s = listarSubsetores(conexaoCaixas(), QString::number(codigoDoItem(cboSetores->currentText())));
        for (int i = 0; i < s.recordCount(); ++i)
            cboSubSetor->addItem(s.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                                 s.field(i, QStringLiteral("descricao")).asString());
        cboSubSetor->setCurrentIndex(-1);
    });
}

// Loads the chosen sub-sector into subsetor_ and passes its defaults to the bank and expense
// account boxes. A default that exists fills its box and locks it; an empty one leaves the box
// unlocked, and its own Enter method then supplies the list.
void T_frmContasInclusao::cboSubSetorSelect()
{
    const QString setor = QString::number(codigoDoItem(cboSetores->currentText()));
    const QString codigo = QString::number(codigoDoItem(cboSubSetor->currentText()));
    ui::comErroMostrado([&] { subsetor_ = subsetor(conexaoCaixas(), setor, codigo); });
    if (!subsetor_)
        return;
    const SubSetor& s = *subsetor_;
    cboContaBanco->clear();
    if (!s.contaBancaria.isEmpty())
        cboContaBanco->addItem(s.contaBancaria);
    cboContaBanco->setEnabled(s.contaBancaria.isEmpty());
    // Just the exact value "N" switches the bank group off; an empty or different contaDebito
    // counts as debiting.
    const bool debita = s.contaDebito != QLatin1String("N");
    gbBanco->setEnabled(debita);
    lblBanco->setText(debita ? QStringLiteral("Será debitada a conta\r quando  for baixado  o\rdocumento.")
                             : QStringLiteral("Sub-setor não é cheque"));
    // Both boxes are opened and emptied first, because the sub-sector picked before may have
    // locked them with its own accounts. The expense mark goes too, as it belongs to the old
    // sub-account.
    cboconta->setEnabled(true);
    cbosubconta->setEnabled(true);
    cboconta->clear();
    cbosubconta->clear();
    despesa_.clear();
    if (!s.conta.isEmpty()) {
        cboconta->addItem(s.conta + QLatin1Char(' ') + s.descricaoConta);
        cbosubconta->addItem(s.subconta + QLatin1Char(' ') + s.descricaoSubconta);
        cboconta->setEnabled(false);
        cbosubconta->setEnabled(false);
        // The expense mark of the sub-account the sub-sector fills in.
        ui::comErroMostrado([&] { despesa_ = despesaDaSubconta(conexaoCaixas(), filial(), s.conta, s.subconta); });
    }
}

void T_frmContasInclusao::cbofilialEnter()
{
    // Keeps what stands before the first hyphen: "01 - MATRIZ" gives "01".
    const QString grupo = cboGrupo->currentText().section(QLatin1Char('-'), 0, 0).trimmed();
    ui::comErroMostrado([&] {
        const QString texto = cbofilial->currentText();
        QString acesso;
        const DataSet op = conexaoCaixas().select(QStringLiteral("select filialacesso from senhas where operador = :o"),
                                                  {{QStringLiteral("o"), glb_operador}});
        // An operator whose filialacesso is something other than "Todas" is limited to the current
        // branch, glb_filial, whatever value the column holds.
        if (!op.isEmpty() && op.field(0, QStringLiteral("filialacesso")).asString() != QLatin1String("Todas"))
            acesso = glb_filial;
        cbofilial->clear();
        cbofilial->addItems(itensFiliais(conexaoCaixas(), grupo.isEmpty() ? QStringLiteral("-") : grupo, acesso));
        cbofilial->setEditText(texto);
    });
}

void T_frmContasInclusao::cbocontaEnter()
{
    // A locked box holds the account set by cboSubSetorSelect; reading the list would replace it.
    if (!cboconta->isEnabled())
        return;
    ui::comErroMostrado([&] {
        const QString atual = cboconta->currentText();
        cboconta->clear();
        const DataSet ds = contasDaFilial(conexaoCaixas(), filial());
        for (int i = 0; i < ds.recordCount(); ++i)
            cboconta->addItem(ds.field(i, QStringLiteral("conta")).asString() + QLatin1Char(' ') +
                              ds.field(i, QStringLiteral("descricao")).asString());
        // findText gives -1 when the earlier account is not in the new list, and the box is then
        // left blank.
        cboconta->setCurrentIndex(cboconta->findText(atual));
    });
}

void T_frmContasInclusao::cbosubcontaEnter()
{
    if (!cbosubconta->isEnabled())
        return;
    ui::comErroMostrado([&] {
        const QString atual = cbosubconta->currentText();
        cbosubconta->clear();
        const DataSet ds = listarSubcontas(conexaoCaixas(), codigoDaConta(cboconta->currentText()), filial());
        for (int i = 0; i < ds.recordCount(); ++i)
            cbosubconta->addItem(ds.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char(' ') +
                                 ds.field(i, QStringLiteral("descricao")).asString());
        cbosubconta->setCurrentIndex(cbosubconta->findText(atual));
    });
}

// Keeps despesa_ in step with the accounts picked by hand, as cboSubSetorSelect does for those the
// sub-sector fills in.
void T_frmContasInclusao::cbosubcontaSelect()
{
    ui::comErroMostrado([&] {
        despesa_ = despesaDaSubconta(conexaoCaixas(), filial(), codigoDaConta(cboconta->currentText()),
                                     codigoDaConta(cbosubconta->currentText()));
    });
}

void T_frmContasInclusao::cboContaBancoEnter()
{
    ui::comErroMostrado([&] {
        const QString atual = cboContaBanco->currentText();
        cboContaBanco->clear();
        cboContaBanco->addItems(contasBancarias(conexaoCaixas()));
        cboContaBanco->setCurrentIndex(cboContaBanco->findText(atual));
    });
}

// Accepts the text only if it equals an item of the list, upper and lower case included; an empty
// box is refused too. Otherwise it warns, takes the focus back and returns false, so the caller
// can stop there.
bool T_frmContasInclusao::cboContaBancoExit()
{
    if (cboContaBanco->findText(cboContaBanco->currentText()) >= 0 && !cboContaBanco->currentText().isEmpty())
        return true;
    aviso(QStringLiteral("Conta não encontrada !"), QLatin1Char('C'));
    cboContaBanco->setFocus();
    return false;
}

void T_frmContasInclusao::SpeedButton2Click()
{
    // What the bill holds stays: its sector and sub-sector are chosen again in the lists read anew, by
    // their codes (a renamed one shows its new description); one deleted meanwhile leaves its box empty.
    const QString setor = cboSetores->currentText();
    const QString sub = cboSubSetor->currentText();
    {
        T_FrmSetorcp f(this);
        f.showModal();
    }
    cboSetores->clear();
    cboSetoresEnter();
    if (setor.trimmed().isEmpty())
        return;
    cboSetores->setCurrentIndex(indiceDoCodigo(cboSetores, codigoDoItem(setor)));
    cboSubSetor->clear();
    // Without a sector or an earlier sub-sector there is nothing to choose again, and subsetor_
    // must not keep the defaults of a sub-sector that is no longer shown.
    if (cboSetores->currentIndex() < 0 || sub.trimmed().isEmpty()) {
        subsetor_.reset();
        return;
    }
    cboSubSetorEnter();
    cboSubSetor->setCurrentIndex(indiceDoCodigo(cboSubSetor, codigoDoItem(sub)));
    if (cboSubSetor->currentIndex() < 0)
        subsetor_.reset();
}

void T_frmContasInclusao::SpconfClick()
{
    payables::servicos().configurarContasPagar(this);
    // Read once the window has returned, so a change made there applies to the bill being entered.
    exigeDespesa_ = parametrosAtuais().cf.sim(QStringLiteral("despesacontasapagar"));
    habilitarDespesa();
}
