/*
 * Maintains the situacaocli table, a list of customer situations with a description and a yes/no
 * restriction flag, edited in the panel inherited from CadastroBase. Adding and changing share one
 * panel mode and one confirm button; the alterar flag, set by the handler that opens the panel,
 * decides in BitBtn4Click() between insert and update. Duplicate names are caught in two places:
 * in the loaded list when the description box loses focus, and by the database on saving.
 */
#include "config/screens/T_FrmSitCli.h"

#include "config/Referencias.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// The static is created on the first call and lives until the program ends, so callers share the
// same rows and the reference given to CadastroBase outlives the form.
DataSet& ClientDataSetSit()
{
    static DataSet lista;
    return lista;
}

namespace situacoes {

Connection& conexao()
{
    return _dm().ConnecDm;
}

// Compared with DbError::code() in BitBtn4Click(), so a duplicate refused by the database gets the
// same message as one found by Edit1Exit().
constexpr unsigned ErroChaveDuplicada = 1062;
const QString Duplicada = QStringLiteral("Situação já cadastrada !");

} // namespace situacoes

T_FrmSitCli::T_FrmSitCli(QWidget* parent) : CadastroBase(ClientDataSetSit(), parent)
{
    setObjectName(QStringLiteral("T_FrmSitCli"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    definirTitulo(QStringLiteral("SItuação de Clientes"));
    definirColunas({{QStringLiteral("codigo"), QStringLiteral("Código")},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                    {QStringLiteral("restritiva"), QStringLiteral("Restritiva")}});
    // The BitBtn names are aliases for buttons that CadastroBase already created, not new widgets.
    BitBtn1 = btnNovo;
    BitBtn1->setText(QStringLiteral("&Nova"));
    BitBtn2 = btnExcluir;
    BitBtn2->setText(QStringLiteral("&Apagar"));
    bitalterar = btnAlterar;
    BitBtn3 = btnFechar;
    BitBtn3->setText(QStringLiteral("&Sair"));
    btnImprimir->hide();
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(15);
    ui::campoMaiusculo(Edit1);
    Txtrestricao = new QComboBox;
    Txtrestricao->setObjectName(QStringLiteral("Txtrestricao"));
    Txtrestricao->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    somenteLista(Txtrestricao);
    adicionarCampo(QStringLiteral("Descrição"), Edit1);
    adicionarCampo(QStringLiteral("Restritiva:"), Txtrestricao);
    // One confirm button whose caption says the mode.
    BitBtn4 = btnConfirmaInclusao;
    BitBtn5 = btnCancelar;
    Edit1->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmSitCli::BitBtn1Click);
    connect(bitalterar, &QPushButton::clicked, this, &T_FrmSitCli::bitalterarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmSitCli::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &T_FrmSitCli::BitBtn4Click);
    // Drops the existing connections from the cancel button to this form, so that a click runs
    // BitBtn5Click() and no earlier handler of the form as well.
    disconnect(BitBtn5, nullptr, this, nullptr);
    connect(BitBtn5, &QPushButton::clicked, this, &T_FrmSitCli::BitBtn5Click);
}

// FormShow() runs on every show event, so the list and the operator's right are read again when
// the form is reopened.
void T_FrmSitCli::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormShow();
}

void T_FrmSitCli::FormShow()
{
    recarregar();
    // A right is held only when it is "S".
    exigirDireito(QStringLiteral("Clisituacao"));
}

void T_FrmSitCli::recarregar()
{
    carregarLista(situacoes::conexao(), QStringLiteral("select * from situacaocli"));
}

void T_FrmSitCli::BitBtn1Click()
{
    alterar = false;
    abrirPainel(Modo::Novo, QString());
    BitBtn4->setText(QStringLiteral("Cadastrar"));
    Edit1->setFocus();
}

// Opens the panel as Modo::Novo too, so modo() cannot tell a change from an addition; alterar must
// be set here. Without a current row nothing opens.
void T_FrmSitCli::bitalterarClick()
{
    if (lista().isEmpty() || lista().eof())
        return;
    alterar = true;
    abrirPainel(Modo::Novo, QString());
    BitBtn4->setText(QStringLiteral("Al&terar"));
    Edit1->setText(lista().field(QStringLiteral("descricao")).asString());
    // A stored text starting with capital N selects item 1, "Não"; anything else, an empty text
    // included, selects item 0, "Sim".
    Txtrestricao->setCurrentIndex(lista().field(QStringLiteral("restritiva")).asString().startsWith(u'N') ? 1 : 0);
    Edit1->setFocus();
}

// Compares the typed name with the loaded rows, ignoring case, and returns the focus to the box at
// the first match. Moving to the cancel button skips the check, so the operator can leave with a
// duplicate typed.
void T_FrmSitCli::Edit1Exit(QWidget* proximo)
{
    if (modo() == Modo::Navegando || proximo == BitBtn5)
        return;
    const DataSet& l = lista();
    for (int i = 0; i < l.recordCount(); ++i) {
        // The situation being changed is not a duplicate of itself.
        if (alterar && i == l.currentRow())
            continue;
        if (l.field(i, QStringLiteral("descricao")).asString().compare(Edit1->text(), Qt::CaseInsensitive) == 0) {
            aviso(situacoes::Duplicada, u'C');
            Edit1->setFocus();
            return;
        }
    }
}

void T_FrmSitCli::BitBtn4Click()
{
    const QString nome = Edit1->text();
    // Stores the first letter of the choice: "Sim" becomes "S" and "Não" becomes "N".
    const QString restritiva = Txtrestricao->currentText().left(1);
    // An empty name counts as a cancel: the panel closes and nothing is written.
    if (nome.isEmpty()) {
        BitBtn5Click();
        return;
    }
    try {
        if (alterar) {
            const DataSet& l = lista();
            // The old description goes along with the code because customers hold the situation by
            // name. A false result means the row was not found; the list is reloaded and the panel
            // stays open.
            if (l.isEmpty() || !config::alterarSituacao(
                                   situacoes::conexao(), int(l.field(QStringLiteral("codigo")).asInteger()),
                                   l.field(QStringLiteral("descricao")).asString(), nome, restritiva, glb_filial)) {
                aviso(QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo alterado ou "
                                     "excluído.\rNada foi gravado."),
                      u'E');
                recarregar();
                return;
            }
            recarregar();
            BitBtn5Click();
            return;
        }
        situacoes::conexao().exec(
            QStringLiteral("insert into situacaocli (descricao, restritiva) values (:descricao, :restritiva)"),
            {{QStringLiteral("descricao"), nome}, {QStringLiteral("restritiva"), restritiva}});
    } catch (const DbError& e) {
        if (e.code() == situacoes::ErroChaveDuplicada)
            aviso(situacoes::Duplicada, u'C');
        else
            aviso(QStringLiteral("Erro ao gravar. Nada foi gravado. Informe o erro abaixo ao suporte :\r") +
                      db::textoAoOperador(e),
                  u'E');
        Edit1->setFocus();
        return;
    }
    // Reached after an insert, since a change has returned above. The panel stays open with an
    // empty box for the next situation.
    recarregar();
    aviso(QStringLiteral("Situação '") + nome + QStringLiteral("' cadastrada com sucesso!"), u'I');
    Edit1->clear();
    Edit1->setFocus();
}

void T_FrmSitCli::BitBtn2Click()
{
    if (lista().isEmpty())
        return;
    // The code is taken before the question, so the deletion applies to the row named in it. The
    // list is reloaded whatever executar() returns.
    const qint64 codigo = lista().field(QStringLiteral("codigo")).asInteger();
    if (!pergunta(QStringLiteral("Apagar situacao '") + lista().field(QStringLiteral("descricao")).asString() +
                  QStringLiteral("' ?")))
        return;
    executar(situacoes::conexao(), QStringLiteral("delete from situacaocli where codigo = :codigo"),
             {{QStringLiteral("codigo"), codigo}}, true);
    recarregar();
}

void T_FrmSitCli::BitBtn5Click()
{
    fecharPainel();
    DBGrid1->setFocus();
}

bool T_FrmSitCli::eventFilter(QObject* watched, QEvent* event)
{
    // By the time FocusOut arrives Qt has already set the new focus widget, which Edit1Exit()
    // needs to recognise the cancel button. verificando_ keeps the focus changes made by the
    // warning and by setFocus() from starting the check again.
    if (watched == Edit1 && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && !verificando_) {
        verificando_ = true;
        Edit1Exit(QApplication::focusWidget());
        verificando_ = false;
    }
    return CadastroBase::eventFilter(watched, event);
}
