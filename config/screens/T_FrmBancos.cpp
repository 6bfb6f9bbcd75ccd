/*
 * Keeps the register of banks: lists them, and inserts, changes or deletes one through the edit
 * panel of the base screen. Opening the panel sets the mode, which decides what the checks on
 * leaving a box compare. The confirm buttons check the name, write through gravar and reload the
 * list. The code is checked twice: a query warns when the box is left, and the database's unique
 * key decides at the save. codigoAlterado_ carries the bank's code as it was when the change
 * began, from btalterarClick to the update.
 */
#include "config/screens/T_FrmBancos.h"

#include "core/DataModules.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/CliqueNaSaida.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/db/TextoDoErro.h"

// One data set shared by all openings of the window and built at the first call. Each reload
// replaces its rows, so a caller that wants the chosen bank should read it before the screen is
// opened again.
DataSet& ClientDataSetBancos()
{
    static DataSet lista;
    return lista;
}

namespace bancos {

Connection& conexao()
{
    return _dm3().ConnecDm3;
}

// The MySQL error number for a duplicate key, which gravar uses to give that case its own message.
constexpr unsigned ErroChaveDuplicada = 1062;

} // namespace bancos

T_FrmBancos::T_FrmBancos(QWidget* parent) : CadastroBase(ClientDataSetBancos(), parent)
{
    setObjectName(QStringLiteral("T_FrmBancos"));
    setWindowTitle(QStringLiteral("Bancos"));
    definirTitulo(QStringLiteral("Cadastro de Bancos"));
    // The bank number is kept as a number; it is shown with the three digits of the bank's code
    // ("001" for 1), as the bank itself writes it.
    definirColunas({{QStringLiteral("codigotexto"), QStringLiteral("Código")},
                    {QStringLiteral("descricao"), QStringLiteral("Nome do Banco")}});
    // These are second names for the base screen's buttons, not new widgets: a change through
    // either name affects the same button.
    btnovo = btnNovo;
    btalterar = btnAlterar;
    btexcluir = btnExcluir;
    btexcluir->setText(QStringLiteral("&Excluir"));
    btsair = btnFechar;
    btsair->setText(QStringLiteral("&Sair"));
    btnImprimir->hide();

    txtcodigo = new QLineEdit;
    txtcodigo->setObjectName(QStringLiteral("txtcodigo"));
    txtcodigo->setMaxLength(5);
    ui::campoNumerico(txtcodigo, ui::TipoNumero::Inteiro);
    txtcodigo->setToolTip(QStringLiteral("Número do banco na compensação, por exemplo 001 (Banco do Brasil) ou 104 "
                                         "(Caixa): guardado como número, 001 e 1 são o mesmo banco"));
    txtdescricao = new QLineEdit;
    txtdescricao->setObjectName(QStringLiteral("txtdescricao"));
    // The register keeps 15 characters of a name: a longer name is typed whole and refused, said, rather
    // than cut where the box stops taking keys.
    txtdescricao->setMaxLength(60);
    ui::campoMaiusculo(txtdescricao);
    adicionarCampo(QStringLiteral("Código do\r\n     banco:"), txtcodigo);
    adicionarCampo(QStringLiteral("Descrição:"), txtdescricao);
    btconfcad = btnConfirmaInclusao;
    btconfcad->setText(QStringLiteral("OK"));
    btconfalt = btnConfirmaAlteracao;
    btconfalt->setText(QStringLiteral("Alterar"));
    BitBtn6 = btnCancelar;
    BitBtn6->setText(QStringLiteral("Cancelar"));
    cancelarComEsc();
    // The two boxes are watched differently: the code by this screen's own eventFilter, which only
    // warns, and the name by conferencias_, whose check can refuse.
    txtcodigo->installEventFilter(this);
    conferencias_ = new ui::ConferenciaCampos(this);
    conferencias_->conferirAoSair(txtdescricao, [this] { return txtdescricaoExit(); });
    // While the list is being browsed the panel is hidden, and its boxes must not raise messages.
    conferencias_->ativaQuando([this] { return modo() != Modo::Navegando; });

    connect(btnovo, &QPushButton::clicked, this, &T_FrmBancos::btnovoClick);
    connect(btalterar, &QPushButton::clicked, this, &T_FrmBancos::btalterarClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_FrmBancos::btexcluirClick);
    connect(btconfcad, &QPushButton::clicked, this, &T_FrmBancos::btconfcadClick);
    connect(btconfalt, &QPushButton::clicked, this, &T_FrmBancos::btconfaltClick);
    // Drops the connections already made from this button to the screen, so that a click runs
    // BitBtn6Click alone. It must stay before the connect below, which it would otherwise undo as
    // well.
    disconnect(BitBtn6, nullptr, this, nullptr);
    connect(BitBtn6, &QPushButton::clicked, this, &T_FrmBancos::BitBtn6Click);
}

void T_FrmBancos::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormShow();
}

void T_FrmBancos::FormShow()
{
    recarregar();
    fecharPainel();
    // A database error while reading the right also counts as not held. The rows are loaded by
    // then, so the grid is hidden to keep them from the operator.
    if (!temDireito(QStringLiteral("outmovbanco"))) {
        aviso(QStringLiteral("Operador não tem acesso a movimento de banco. "), u'E');
        btnovo->setEnabled(false);
        btalterar->setEnabled(false);
        btexcluir->setEnabled(false);
        DBGrid1->hide();
    }
}

void T_FrmBancos::recarregar()
{
    // lpad also cuts longer texts, hence the range test: 1 becomes "001" and 104 stays "104",
    // while 1234 is left whole instead of turning into "123".
    carregarLista(bancos::conexao(), QStringLiteral("select *, if(codigo between 0 and 999, lpad(codigo, 3, '0'), "
                                                    "codigo) as codigotexto from bancos order by descricao"));
}

void T_FrmBancos::btnovoClick()
{
    abrirPainel(Modo::Novo, QString());
    // The grid stays disabled while the panel is open, so the current row cannot be moved under
    // the edit.
    DBGrid1->setEnabled(false);
    txtcodigo->setFocus();
}

void T_FrmBancos::btalterarClick()
{
    if (lista().isEmpty() || lista().eof())
        return;
    // Remembered because the code itself can be changed: the update finds the row by this old
    // value, and the exit check uses it to recognise the bank's own code.
    codigoAlterado_ = lista().field(QStringLiteral("codigo")).asString();
    txtcodigo->setText(lista().field(QStringLiteral("codigotexto")).asString());
    txtdescricao->setText(lista().field(QStringLiteral("descricao")).asString());
    abrirPainel(Modo::Alterando, QString());
    DBGrid1->setEnabled(false);
    txtcodigo->setFocus();
}

// Warns of an empty or already used code when the box is left, with proximo as the widget that
// received the focus. A database error is shown and the operator may go on.
void T_FrmBancos::txtcodigoExit(QWidget* proximo)
{
    // Leaving for "Cancelar" or "Sair", or for the list's buttons ("Novo", "Alterar", "Excluir": after a
    // save the panel waits, empty, for the next bank, and they start anew), checks nothing.
    if (modo() == Modo::Navegando || proximo == BitBtn6 || proximo == btsair || proximo == btnovo ||
        proximo == btalterar || proximo == btexcluir)
        return;
    const QString codigo = txtcodigo->text().trimmed();
    if (codigo.isEmpty()) {
        aviso(QStringLiteral("Código do banco não pode ser vázio !"), u'C');
        txtcodigo->setFocus();
        return;
    }
    DataSet d;
    try {
        d = bancos::conexao().select(QStringLiteral("select descricao from bancos where codigo = :codigo"),
                                     {{QStringLiteral("codigo"), codigo.toLongLong()}});
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    if (d.isEmpty())
        return;
    const QString nome = d.field(QStringLiteral("descricao")).asString();
    // For a new bank, finding the code at all is a clash. In a change the bank's own row is
    // expected, and the comparison is by number: "001" typed for bank 1 is still the same bank.
    if (modo() == Modo::Novo) {
        aviso(QStringLiteral("Código do banco já cadastrado !  '") + nome + u'\'', u'I');
        txtcodigo->setFocus();
    } else if (codigo.toLongLong() != codigoAlterado_.toLongLong()) {
        aviso(QStringLiteral("Código do banco já cadastrado ! = ") + nome, u'C');
        txtcodigo->setFocus();
    }
}

// Refuses a name that would not fit its column and selects it for retyping. A name of 15 letters
// passes and one of 16 does not, blanks at the ends not counted. The confirm buttons run the same
// check, and false stops the save.
bool T_FrmBancos::txtdescricaoExit()
{
    constexpr int Largura = 15; // bancos.descricao, and the bank name the accounts and cheques keep
    const QString nome = txtdescricao->text().trimmed();
    if (nome.size() <= Largura)
        return true;
    aviso(QStringLiteral("O nome do banco cabe em %1 letras: \"%2\" tem %3. Abrevie-o.")
              .arg(Largura)
              .arg(nome)
              .arg(nome.size()),
          u'C');
    txtdescricao->setFocus();
    txtdescricao->selectAll();
    return false;
}

// Runs the insert or the update and turns each failure into a message, returning true only when
// the write went through. umaLinha is set for the update, where no changed row means the bank was
// not found.
bool T_FrmBancos::gravar(const QString& sql, const Params& params, bool umaLinha)
{
    // An empty text converts to 0, so without this test the bank would be saved under code 0.
    if (txtcodigo->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Código do banco não pode ser vázio !"), u'C');
        txtcodigo->setFocus();
        return false;
    }
    try {
        if (bancos::conexao().exec(sql, params) == 0 && umaLinha) {
            aviso(QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo alterado ou excluído.\r"
                                 "Nada foi gravado."),
                  u'E');
            return false;
        }
    } catch (const DbError& e) {
        if (e.code() == bancos::ErroChaveDuplicada)
            aviso(QStringLiteral("Código do banco já cadastrado ! Nada foi gravado."), u'E');
        else
            aviso(QStringLiteral("Erro ao gravar. Informe o erro abaixo ao suporte :\r") + db::textoAoOperador(e),
                  u'E');
        txtcodigo->setFocus();
        return false;
    }
    return true;
}

void T_FrmBancos::btconfcadClick()
{
    if (!conferencias_->conferirCampos({txtdescricao}))
        return;
    const bool ok = gravar(QStringLiteral("insert into bancos (codigo, descricao) values (:codigo, :descricao)"),
                           {{QStringLiteral("codigo"), txtcodigo->text().trimmed().toLongLong()},
                            {QStringLiteral("descricao"), txtdescricao->text().trimmed()}},
                           false);
    // Reloaded after a failure too, so the grid shows what the table holds now. The boxes keep the
    // typed text for correction.
    recarregar();
    if (!ok)
        return;
    // The panel stays open for the next bank, so the action buttons are released here;
    // txtcodigoExit lets the focus go to them without a complaint about the empty code.
    pnlAcoes->setEnabled(true);
    txtcodigo->clear();
    txtdescricao->clear();
    txtcodigo->setFocus();
}

void T_FrmBancos::btconfaltClick()
{
    if (!conferencias_->conferirCampos({txtdescricao}))
        return;
    const bool ok =
        gravar(QStringLiteral("update bancos set codigo = :codigo, descricao = :descricao where codigo = :anterior"),
               {{QStringLiteral("codigo"), txtcodigo->text().trimmed().toLongLong()},
                {QStringLiteral("descricao"), txtdescricao->text().trimmed()},
                {QStringLiteral("anterior"), codigoAlterado_.toLongLong()}},
               true);
    recarregar();
    // A successful change closes the panel by the same road as cancelling, while a failed one
    // leaves it open.
    if (ok)
        BitBtn6Click();
}

void T_FrmBancos::btexcluirClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Tabela sem registros !"), u'C');
        return;
    }
    // Name and code are taken before the question, so the delete goes to the bank the operator was
    // asked about.
    const QString nome = lista().field(QStringLiteral("descricao")).asString();
    const qint64 codigo = lista().field(QStringLiteral("codigo")).asInteger();
    if (!pergunta(QStringLiteral("Apagar o banco '") + nome + QStringLiteral("' ?")))
        return;
    // The result is not needed: executar has already shown any error, and the list is reloaded in
    // both cases.
    executar(bancos::conexao(), QStringLiteral("delete from bancos where codigo = :codigo"),
             {{QStringLiteral("codigo"), codigo}}, true);
    recarregar();
    DBGrid1->setFocus();
}

void T_FrmBancos::BitBtn6Click()
{
    fecharPainel();
    // Enabled before it is given the focus, because a disabled widget cannot take it.
    DBGrid1->setEnabled(true);
    DBGrid1->setFocus();
    recarregar();
}

bool T_FrmBancos::eventFilter(QObject* watched, QEvent* event)
{
    // verificando_ blocks a second check while one is running: the message and the setFocus inside
    // it move the focus again and could bring the event back here.
    if (watched == txtcodigo && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) &&
        !verificando_) {
        verificando_ = true;
        // A warning only: a click on OK that left the box goes on to the save (the database refuses a code
        // already there).
        ui::conferirSaida(event, [this] {
            // The focus has already moved, so focusWidget() names the destination, which decides
            // whether the check is skipped.
            txtcodigoExit(QApplication::focusWidget());
            return true;
        });
        verificando_ = false;
    }
    // The event goes on to the base filter in any case, so the box still handles its own loss of
    // focus.
    return CadastroBase::eventFilter(watched, event);
}
