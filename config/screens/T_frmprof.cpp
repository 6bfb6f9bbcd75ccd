/*
 * Lists, adds, renames and deletes the rows of table profissao. The constructor gives the buttons
 * inherited from the base class this screen's own member names and connects their clicks;
 * showEvent then loads the list and sets the buttons by the operator's right. The list is one
 * static DataSet shared by all instances of the screen, and alteration and deletion act on its
 * current row. After a write the handlers reload the list, and the panel closes only if the write
 * succeeded.
 */
#include "config/screens/T_frmprof.h"

#include "config/Referencias.h"
#include "core/DataModules.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/db/TextoDoErro.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

DataSet& ClientDataSetProf()
{
    static DataSet lista;
    return lista;
}

namespace profissoes {
Connection& conexao()
{
    return _dm10().ConnecDm10;
}
} // namespace profissoes

T_frmprof::T_frmprof(QWidget* parent) : CadastroBase(ClientDataSetProf(), parent)
{
    setObjectName(QStringLiteral("T_frmprof"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    definirTitulo(QStringLiteral("Profissões"));
    // inc is the key that alteration and deletion use; the grid shows it as the sequence number.
    definirColunas(
        {{QStringLiteral("inc"), QStringLiteral("Seq.")}, {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    // These members are second names for the base's buttons, not new widgets, so text or enabling
    // set through either name acts on the same button. They must be assigned before the connects
    // below, which use the pointers.
    btnovo = btnNovo;
    BitBtn1 = btnAlterar;
    btexcluir = btnExcluir;
    btexcluir->setText(QStringLiteral("&Excluir"));
    btsair = btnFechar;
    btsair->setText(QStringLiteral("&Sair"));
    btnImprimir->hide();
    txtdesc = new QLineEdit;
    txtdesc->setObjectName(QStringLiteral("txtdesc"));
    // The limit holds for setText as well as for typing, so a name brought in for alteration is
    // also kept to 40 characters.
    txtdesc->setMaxLength(40);
    ui::campoMaiusculo(txtdesc);
    adicionarCampo(QStringLiteral("Descrição:"), txtdesc);
    lblFaixa->setText(QStringLiteral("Cadastro / Alteração"));
    btok = btnConfirmaInclusao;
    btok->setText(QStringLiteral("&Confirma"));
    btalterar = btnConfirmaAlteracao;
    btcancela = btnCancelar;
    btcancela->setText(QStringLiteral("&Cancela"));
    cancelarComEsc();

    connect(btnovo, &QPushButton::clicked, this, &T_frmprof::btnovoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmprof::BitBtn1Click);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmprof::btexcluirClick);
    connect(btok, &QPushButton::clicked, this, &T_frmprof::btokClick);
    connect(btalterar, &QPushButton::clicked, this, &T_frmprof::btalterarClick);
}

void T_frmprof::showEvent(QShowEvent* e)
{
    // Qt also sends a show event when a minimised window is restored, so the reload can happen
    // without the screen being opened anew.
    CadastroBase::showEvent(e);
    FormShow();
}

void T_frmprof::FormShow()
{
    recarregar();
    // A right is held only when it is "S".
    const bool pode = temDireito(QStringLiteral("Clisituacao"));
    // BitBtn1 is left as it is: without the right the panel can still be opened on a row, but the
    // button that writes the alteration is disabled here.
    btnovo->setEnabled(pode);
    btalterar->setEnabled(pode);
    btexcluir->setEnabled(pode);
}

void T_frmprof::recarregar()
{
    carregarLista(profissoes::conexao(), QStringLiteral("select * from profissao order by descricao"));
}

void T_frmprof::btnovoClick()
{
    abrirPainel(Modo::Novo, QStringLiteral("Cadastro / Alteração"));
    pnlAcoes->setEnabled(true);
    txtdesc->setFocus();
}

void T_frmprof::BitBtn1Click()
{
    // Both tests are needed, since the field read below requires a current row: an empty list has
    // none, and neither has a position past the last row.
    if (lista().isEmpty() || lista().eof())
        return;
    txtdesc->setText(lista().field(QStringLiteral("descricao")).asString());
    abrirPainel(Modo::Alterando, QStringLiteral("Cadastro / Alteração"));
    pnlAcoes->setEnabled(true);
    txtdesc->setFocus();
}

bool T_frmprof::nomeValido()
{
    // Trimming serves the test only: three blanks are refused, while a name with a leading blank
    // passes and the callers send it as typed.
    if (!txtdesc->text().trimmed().isEmpty())
        return true;
    aviso(QStringLiteral("Digite a descrição da profissão !"), u'C');
    txtdesc->setFocus();
    return false;
}

void T_frmprof::btokClick()
{
    if (!nomeValido())
        return;
    const bool ok =
        executar(profissoes::conexao(), QStringLiteral("insert into profissao (descricao) values (:descricao)"),
                 {{QStringLiteral("descricao"), txtdesc->text()}});
    // The list is reloaded whether or not the insert succeeded; after a failure the panel stays
    // open with the typed name.
    recarregar();
    if (ok)
        fecharPainel();
}

void T_frmprof::btalterarClick()
{
    if (!nomeValido())
        return;
    const DataSet& l = lista();
    bool achou = false;
    try {
        // The old name goes along with inc because the customers are found by the name they hold.
        // An empty list leaves achou false without a database call and ends in the "not found"
        // message.
        achou = !l.isEmpty() &&
                config::alterarProfissao(profissoes::conexao(), int(l.field(QStringLiteral("inc")).asInteger()),
                                         l.field(QStringLiteral("descricao")).asString(), txtdesc->text());
    } catch (const DbError& e) {
        aviso(QStringLiteral("Erro ao gravar. Nada foi gravado. Informe o erro abaixo ao suporte :\r") +
                  db::textoAoOperador(e),
              u'E');
        // Leaving here skips the reload and keeps the panel open, so the same alteration can be
        // confirmed again.
        return;
    }
    if (!achou)
        aviso(QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo alterado ou excluído.\r"
                             "Nada foi gravado."),
              u'E');
    recarregar();
    if (achou)
        fecharPainel();
}

void T_frmprof::btexcluirClick()
{
    if (lista().isEmpty())
        return;
    // Read before the question, so the delete names the row that was current at the click even if
    // the list changes while the question is open.
    const qint64 inc = lista().field(QStringLiteral("inc")).asInteger();
    if (!pergunta(QStringLiteral("Excluir ?")))
        return;
    executar(profissoes::conexao(), QStringLiteral("delete from profissao where inc = :inc"),
             {{QStringLiteral("inc"), inc}}, true);
    recarregar();
}
