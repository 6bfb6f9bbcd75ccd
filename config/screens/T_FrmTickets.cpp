/*
 * Lists the voucher types of the tickets table and lets the operator add, change or delete them in
 * the edit panel inherited from CadastroBase. FormActivate, run on showing and after cancelling,
 * checks the right, closes the panel and reloads the list. The new and change buttons fill the
 * boxes and open the panel; the two OK buttons check the fee, write the row and reload. The list,
 * reached through ClientDataSetTicket, is shared state: changes and deletions take their key from
 * its current row.
 */
#include "config/screens/T_FrmTickets.h"

#include "config/Cartoes.h"
#include "core/DataModules.h"
#include "core/Globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"

// Built on the first call, so it already exists when the constructor hands it to CadastroBase, and
// kept until the program ends. The rows therefore outlast the window, and callers all see the same
// set.
DataSet& ClientDataSetTicket()
{
    static DataSet lista;
    return lista;
}

namespace ticketscad {
Connection& conexao()
{
    return _dm3().ConnecDm3;
}
} // namespace ticketscad

T_FrmTickets::T_FrmTickets(QWidget* parent) : CadastroBase(ClientDataSetTicket(), parent)
{
    setObjectName(QStringLiteral("T_FrmTickets"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    definirTitulo(QStringLiteral("Manutenção de Tickets "));
    definirColunas({{QStringLiteral("codigo"), QStringLiteral("ID")},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                    {QStringLiteral("taxaadministracao"), QStringLiteral("%Taxa Adm."), QStringLiteral("##0.00"),
                     Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("CodigoFilial"), QStringLiteral("Filial")},
                    {QStringLiteral("tipo"), QStringLiteral("Tipo")}});
    // These are second names for buttons that CadastroBase owns, not new widgets: a caption or
    // state set through either name shows on the same button.
    BitBtn1 = btnNovo;
    BitBtn2 = btnAlterar;
    btexcluir = btnExcluir;
    btexcluir->setText(QStringLiteral("&Excluir"));
    btfechar = btnFechar;
    btnImprimir->hide();
    Label3 = lblFaixa;
    Txtdesc = new QLineEdit;
    Txtdesc->setObjectName(QStringLiteral("Txtdesc"));
    Txtdesc->setMaxLength(15);
    ui::campoMaiusculo(Txtdesc);
    txttaxa = new QLineEdit(QStringLiteral("0.00"));
    txttaxa->setObjectName(QStringLiteral("txttaxa"));
    ui::campoNumerico(txttaxa, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(txttaxa);
    adicionarCampo(QStringLiteral("Descrição:"), Txtdesc);
    adicionarCampo(QStringLiteral("Taxa Admin. (%):"), txttaxa);
    btCadastrar = btnConfirmaInclusao;
    btCadastrar->setText(QStringLiteral("OK"));
    btAlterar = btnConfirmaAlteracao;
    btAlterar->setText(QStringLiteral("OK"));
    BitBtn6 = btnCancelar;
    BitBtn6->setText(QStringLiteral("Cancelar"));
    cancelarComEsc();

    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmTickets::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmTickets::BitBtn2Click);
    connect(btexcluir, &QPushButton::clicked, this, &T_FrmTickets::btexcluirClick);
    connect(btCadastrar, &QPushButton::clicked, this, &T_FrmTickets::btCadastrarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_FrmTickets::btAlterarClick);
    // Drops the connections from this button to the form, so that a click on it runs BitBtn6Click
    // alone. It has to come before the connect, which it would otherwise undo as well.
    disconnect(BitBtn6, nullptr, this, nullptr);
    connect(BitBtn6, &QPushButton::clicked, this, &T_FrmTickets::BitBtn6Click);
}

void T_FrmTickets::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormActivate();
}

// BitBtn6Click ends here too, so the right is checked again after a cancel and after a successful
// change, not just on opening.
void T_FrmTickets::FormActivate()
{
    // A right is held only when it is "S".
    exigirDireito(QStringLiteral("outcartoes"));
    fecharPainel();
    recarregar();
}

void T_FrmTickets::recarregar()
{
    // There is no branch filter, although new rows store glb_filial: the list shows the vouchers
    // of all branches.
    carregarLista(ticketscad::conexao(), QStringLiteral("select * from tickets"));
}

// Switches the buttons and the grid together. While a new voucher is typed both are off, so no
// other row or action can be chosen.
void T_FrmTickets::painelLista(bool habilitado)
{
    pnlAcoes->setEnabled(habilitado);
    DBGrid1->setEnabled(habilitado);
}

void T_FrmTickets::BitBtn1Click()
{
    Txtdesc->clear();
    txttaxa->setText(QStringLiteral("0.00"));
    abrirPainel(Modo::Novo, QStringLiteral("Cadastro"));
    painelLista(false);
    Txtdesc->setFocus();
}

void T_FrmTickets::BitBtn2Click()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhum ticket cadastrado!"), u'I');
        return;
    }
    Txtdesc->setText(lista().field(QStringLiteral("descricao")).asString());
    // Two decimals, as in the box's initial 0.00: a stored fee of 2.5 appears as 2.50.
    txttaxa->setText(lista().field(QStringLiteral("taxaadministracao")).asCurrency().toString(2));
    abrirPainel(Modo::Alterando, QStringLiteral("Alteração"));
    painelLista(true); // the list panel stays enabled while a voucher is changed
    Txtdesc->setFocus();
}

// A refused fee returns before anything is written. The list is enabled again whatever the insert
// gives. After a success the panel stays open with empty boxes for the next voucher; after a
// failure the typed values remain.
void T_FrmTickets::btCadastrarClick()
{
    const auto taxa = config::taxaDigitada(txttaxa->text());
    if (!taxa) {
        aviso(QStringLiteral("Taxa de administração inválida !"), u'C');
        txttaxa->setFocus();
        return;
    }
    painelLista(true);
    const bool ok = executar(ticketscad::conexao(),
                             QStringLiteral("insert into tickets (codigofilial, descricao, taxaadministracao, tipo) "
                                            "values (:filial, :descricao, :taxa, 'TI')"),
                             {{QStringLiteral("filial"), glb_filial},
                              {QStringLiteral("descricao"), Txtdesc->text()},
                              {QStringLiteral("taxa"), QVariant::fromValue(*taxa)}});
    recarregar();
    if (!ok)
        return;
    Txtdesc->clear();
    txttaxa->setText(QStringLiteral("0.00"));
    Txtdesc->setFocus();
}

void T_FrmTickets::btAlterarClick()
{
    const auto taxa = config::taxaDigitada(txttaxa->text());
    if (!taxa) {
        aviso(QStringLiteral("Taxa de administração inválida !"), u'C');
        txttaxa->setFocus();
        return;
    }
    // The key is taken before recarregar refills the list, since the current row may be another
    // one afterwards.
    const qint64 codigo = lista().field(QStringLiteral("codigo")).asInteger();
    painelLista(true);
    const bool ok = executar(ticketscad::conexao(),
                             QStringLiteral("update tickets set descricao = :descricao, taxaadministracao = :taxa "
                                            "where codigo = :codigo"),
                             {{QStringLiteral("descricao"), Txtdesc->text()},
                              {QStringLiteral("taxa"), QVariant::fromValue(*taxa)},
                              {QStringLiteral("codigo"), codigo}},
                             true);
    recarregar();
    // The panel closes on success; a failed update leaves it open with the typed values for
    // another try.
    if (ok)
        BitBtn6Click();
}

void T_FrmTickets::btexcluirClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhum ticket cadastrado!"), u'C');
        return;
    }
    const qint64 codigo = lista().field(QStringLiteral("codigo")).asInteger();
    if (!pergunta(QStringLiteral("Excluir o ticket '") + lista().field(QStringLiteral("descricao")).asString() +
                  QStringLiteral("' ?")))
        return;
    executar(ticketscad::conexao(), QStringLiteral("delete from tickets where codigo = :codigo"),
             {{QStringLiteral("codigo"), codigo}}, true);
    recarregar();
    DBGrid1->setFocus();
}

// Also the normal end of a successful change. The grid must be enabled before it is given the
// focus, because Qt ignores setFocus on a disabled widget.
void T_FrmTickets::BitBtn6Click()
{
    painelLista(true);
    fecharPainel();
    DBGrid1->setFocus();
    FormActivate();
}
