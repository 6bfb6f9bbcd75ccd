/*
 * Maintains the cartoes table: cards, vouchers and finance companies with their fee, type,
 * network, payment type, receipt text and paths. BitBtn1Click and BitBtn2Click prepare the boxes
 * and open the panel through abrirEdicao; btCadastrarClick and btAlterarClick get their parameters
 * from valores, run the statement and reload the list. A change remembers the id and name of its
 * row when it begins, and both are used later, the id by the update and the name by the duplicate
 * warning. Leaving certain boxes triggers checks through eventFilter, which warn or fill in a
 * default but do not hold back the click that caused them.
 */
#include "config/screens/T_Frmcartoes.h"

#include "config/Cartoes.h"
#include "core/DataModules.h"
#include "core/Globals.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>

#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/CliqueNaSaida.h"

// Created on the first call and kept to the end of the program; the window works on this shared
// set rather than on a copy of its own.
DataSet& ClientDataSetCartoes()
{
    static DataSet lista;
    return lista;
}

namespace cartoescad {
Connection& conexao()
{
    return _dm3().ConnecDm3;
}
} // namespace cartoescad

T_Frmcartoes::T_Frmcartoes(QWidget* parent) : CadastroBase(ClientDataSetCartoes(), parent)
{
    setObjectName(QStringLiteral("T_Frmcartoes"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    definirTitulo(QStringLiteral("Cartões, Ticket´s, Financeiras"));
    definirColunas({{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                    {QStringLiteral("taxaadministracao"), QStringLiteral("Taxa adm. (%)"), QStringLiteral("##0.00"),
                     Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("tipo"), QStringLiteral("tipo")},
                    {QStringLiteral("rede"), QStringLiteral("rede")},
                    {QStringLiteral("tipopagamento"), QStringLiteral("Tipo Pagamento")}});
    // Only the Base colour, the background of the rows, turns grey; the copied palette keeps the
    // grid's other colours.
    QPalette cinza = DBGrid1->palette();
    cinza.setColor(QPalette::Base, QColor(224, 224, 224));
    DBGrid1->setPalette(cinza);
    BitBtn1 = btnNovo;
    BitBtn2 = btnAlterar;
    btexcluir = btnExcluir;
    btexcluir->setText(QStringLiteral("&Excluir"));
    btfechar = btnFechar;
    btnImprimir->hide();

    txtdesc = new QLineEdit;
    txtdesc->setObjectName(QStringLiteral("txtdesc"));
    txtdesc->setMaxLength(15);
    ui::campoMaiusculo(txtdesc);
    txttaxa = new QLineEdit(QStringLiteral("0.00"));
    txttaxa->setObjectName(QStringLiteral("txttaxa"));
    ui::campoNumerico(txttaxa, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(txttaxa);
    cbotipo = new QComboBox;
    cbotipo->setObjectName(QStringLiteral("cbotipo"));
    cbotipo->addItems(config::tiposCartao());
    // Filling an empty combo box selects its first item. Going back to -1 leaves the type
    // unchosen, a state that valores refuses and cbotipoExit replaces with the first item.
    cbotipo->setCurrentIndex(-1);
    somenteLista(cbotipo);
    cborede = new QComboBox;
    cborede->setObjectName(QStringLiteral("cborede"));
    cborede->addItems(config::redesCartao());
    somenteLista(cborede);
    // txtcupomExit compares against this same default text, so the two must be changed together.
    txtcupom = new QLineEdit(QStringLiteral("Cartao"));
    txtcupom->setObjectName(QStringLiteral("txtcupom"));
    txtcupom->setMaxLength(15);
    // Accepts unaccented letters, digits, spaces and hyphens; the star also lets the box be empty.
    // The validator is a child of the box and is deleted with it.
    txtcupom->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 \\-]*")), txtcupom));
    cbotipopagamento = new QComboBox;
    cbotipopagamento->setObjectName(QStringLiteral("cbotipopagamento"));
    cbotipopagamento->addItems(config::tiposPagamentoCartao());
    somenteLista(cbotipopagamento);
    txtpathreq = new QLineEdit(QStringLiteral("c:/tef_dial/req"));
    txtpathreq->setObjectName(QStringLiteral("txtpathreq"));
    txtpathreq->setMaxLength(100);
    txtpathresp = new QLineEdit(QStringLiteral("c:/tef_dial/resp"));
    txtpathresp->setObjectName(QStringLiteral("txtpathresp"));
    txtpathresp->setMaxLength(100);
    cbotransacao = new QComboBox;
    cbotransacao->setObjectName(QStringLiteral("cbotransacao"));
    cbotransacao->addItems(config::transacoesCartao());
    somenteLista(cbotransacao);
    adicionarCampo(QStringLiteral("Descrição:"), txtdesc);
    adicionarCampo(QStringLiteral("Taxa Admin. (%):"), txttaxa);
    adicionarCampo(QStringLiteral("Tipo cartão:"), cbotipo);
    adicionarCampo(QStringLiteral("Rede:"), cborede);
    adicionarCampo(QStringLiteral("Descrição para \r\nImprimir no Cupom"), txtcupom);
    adicionarCampo(QStringLiteral("Tipo Pagamento :"), cbotipopagamento);
    // These settings serve a separate point-of-sale program; this system does not read them.
    adicionarCampo(QStringLiteral("Path Req:"), txtpathreq);
    adicionarCampo(QStringLiteral("Path Resp:"), txtpathresp);
    adicionarCampo(QStringLiteral("Transações"), cbotransacao);
    btCadastrar = btnConfirmaInclusao;
    btCadastrar->setText(QStringLiteral("OK"));
    btAlterar = btnConfirmaAlteracao;
    btAlterar->setText(QStringLiteral("OK"));
    BitBtn6 = btnCancelar;
    BitBtn6->setText(QStringLiteral("Cancelar"));
    cancelarComEsc();
    // The casts give the list a single element type, which the loop needs because the boxes are of
    // different classes. Only these three have a check on leaving.
    for (QWidget* w : {static_cast<QWidget*>(txtdesc), static_cast<QWidget*>(txtcupom), static_cast<QWidget*>(cbotipo)})
        w->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, &T_Frmcartoes::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &T_Frmcartoes::BitBtn2Click);
    connect(btexcluir, &QPushButton::clicked, this, &T_Frmcartoes::btexcluirClick);
    connect(btCadastrar, &QPushButton::clicked, this, &T_Frmcartoes::btCadastrarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_Frmcartoes::btAlterarClick);
    // Must precede the connect below: it removes the button's existing links to this form, leaving
    // BitBtn6Click as the form's one response to a click.
    disconnect(BitBtn6, nullptr, this, nullptr);
    connect(BitBtn6, &QPushButton::clicked, this, &T_Frmcartoes::BitBtn6Click);
}

void T_Frmcartoes::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormActivate();
}

// Called on showing and at the end of BitBtn6Click, so the right is tested again after each cancel
// or successful change. The panel closes before the list is read anew.
void T_Frmcartoes::FormActivate()
{
    // A right is held only when it is "S".
    exigirDireito(QStringLiteral("outcartoes"));
    fecharPainel();
    recarregar();
}

void T_Frmcartoes::recarregar()
{
    carregarLista(cartoescad::conexao(), QStringLiteral("select * from cartoes"));
}

// Shared opening of both edits. The grid is disabled so that the current row cannot be changed
// with the mouse or keyboard while the panel is open; BitBtn6Click and btCadastrarClick enable it
// again.
void T_Frmcartoes::abrirEdicao(Modo modo, const QString& titulo)
{
    abrirPainel(modo, titulo);
    DBGrid1->setEnabled(false);
    txtdesc->setFocus();
}

void T_Frmcartoes::BitBtn1Click()
{
    txtdesc->clear();
    txttaxa->setText(QStringLiteral("0.00"));
    abrirEdicao(Modo::Novo, QStringLiteral("Cadastro"));
}

void T_Frmcartoes::BitBtn2Click()
{
    const DataSet& l = lista();
    if (l.isEmpty() || l.eof())
        return;
    // Remembered for the length of the edit: the update uses the id as its key even if the list is
    // reloaded meanwhile, and txtdescExit uses the name to recognise an unchanged description.
    nomeAlterado_ = l.field(QStringLiteral("descricao")).asString();
    idAlterado_ = l.field(QStringLiteral("id")).asInteger();
    txtdesc->setText(nomeAlterado_);
    txttaxa->setText(l.field(QStringLiteral("taxaadministracao")).asCurrency().toString(2));
    const QString tipo = l.field(QStringLiteral("tipo")).asString().trimmed();
    // The table holds just the first two characters of the item, as cut in valores, so the item is
    // found by its beginning. Without a match findText gives -1 and the box shows no choice. The
    // payment type below works the same way.
    cbotipo->setCurrentIndex(cbotipo->findText(tipo, Qt::MatchStartsWith));
    cborede->setCurrentIndex(config::indiceRede(int(l.field(QStringLiteral("rede")).asInteger())));
    txtcupom->setText(l.field(QStringLiteral("DescricaoPgtCupom")).asString());
    cbotipopagamento->setCurrentIndex(
        cbotipopagamento->findText(l.field(QStringLiteral("tipopagamento")).asString().trimmed(), Qt::MatchStartsWith));
    cbotransacao->setCurrentIndex(config::indiceTransacao(l.field(QStringLiteral("transacao")).asString()));
    // Both paths go through the same steps. An empty stored path does not overwrite the text of
    // the box.
    for (auto [campo, coluna] : {std::pair{txtpathreq, "pathreq"}, std::pair{txtpathresp, "pathresp"}}) {
        const QString gravado = l.field(QLatin1String(coluna)).asString();
        if (!gravado.isEmpty())
            campo->setText(config::caminhoTefMostrado(gravado));
    }
    abrirEdicao(Modo::Alterando, QStringLiteral("Alteração"));
}

// Gives the parameters that the insert and the update have in common, or nothing after a message
// when the description is blank, no type is chosen or the fee is refused. Callers must test the
// result before adding their own parameters.
std::optional<Params> T_Frmcartoes::valores()
{
    if (txtdesc->text().trimmed().isEmpty() || cbotipo->currentIndex() < 0) {
        aviso(QStringLiteral("São necessários descrição do cartão e tipo do cartão !"), u'E');
        txtdesc->setFocus();
        return std::nullopt;
    }
    const auto taxa = config::taxaDigitada(txttaxa->text());
    if (!taxa) {
        aviso(QStringLiteral("Taxa de administração inválida !"), u'C');
        txttaxa->setFocus();
        return std::nullopt;
    }
    // Type and payment type are cut to two characters, the form BitBtn2Click searches for. A
    // network text that redeDoItem does not recognise is stored as 0. The names must match the
    // placeholders in both statements.
    return Params{{QStringLiteral("descricao"), txtdesc->text()},
                  {QStringLiteral("taxa"), QVariant::fromValue(*taxa)},
                  {QStringLiteral("tipo"), cbotipo->currentText().left(2)},
                  {QStringLiteral("rede"), config::redeDoItem(cborede->currentText()).value_or(0)},
                  {QStringLiteral("cupom"), txtcupom->text()},
                  {QStringLiteral("tipopag"), cbotipopagamento->currentText().left(2)},
                  {QStringLiteral("pathreq"), config::caminhoTefGravado(txtpathreq->text())},
                  {QStringLiteral("pathresp"), config::caminhoTefGravado(txtpathresp->text())}};
}

void T_Frmcartoes::btCadastrarClick()
{
    auto v = valores();
    if (!v)
        return;
    // The branch is set when the card is created; the update does not touch it.
    v->push_back({QStringLiteral("filial"), glb_filial});
    // Enabled whether or not the insert succeeds. On success the panel stays open with description
    // and fee reset, while the other boxes keep their values for the next card.
    pnlAcoes->setEnabled(true);
    DBGrid1->setEnabled(true);
    const bool ok =
        executar(cartoescad::conexao(),
                 QStringLiteral("insert into cartoes (codigofilial, descricao, taxaadministracao, tipo, rede, "
                                "DescricaoPgtCupom, tipoPagamento, pathreq, pathresp) values (:filial, "
                                ":descricao, :taxa, :tipo, :rede, :cupom, :tipopag, :pathreq, :pathresp)"),
                 *v);
    recarregar();
    if (!ok)
        return;
    aviso(QStringLiteral("Cartão cadastrado com sucesso !"), u'I');
    txtdesc->clear();
    txttaxa->setText(QStringLiteral("0.00"));
    txtdesc->setFocus();
}

// Adds the transaction and the remembered id to the common parameters. After a failed update the
// panel stays open and idAlterado_ is unchanged, so a second try addresses the same card.
void T_Frmcartoes::btAlterarClick()
{
    auto v = valores();
    if (!v)
        return;
    v->push_back({QStringLiteral("transacao"), config::transacaoDoItem(cbotransacao->currentText())});
    v->push_back({QStringLiteral("id"), idAlterado_});
    const bool ok = executar(cartoescad::conexao(),
                             QStringLiteral("update cartoes set descricao = :descricao, taxaadministracao = :taxa, "
                                            "tipo = :tipo, rede = :rede, DescricaoPgtCupom = :cupom, transacao = "
                                            ":transacao, pathreq = :pathreq, pathresp = :pathresp, tipoPagamento = "
                                            ":tipopag where id = :id"),
                             *v, true);
    recarregar();
    if (ok)
        BitBtn6Click();
}

void T_Frmcartoes::btexcluirClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Tabela sem registro "), u'C');
        return;
    }
    // Taken before the reload; the description serves only to name the card in the question.
    const qint64 id = lista().field(QStringLiteral("id")).asInteger();
    if (!pergunta(QStringLiteral("Excluir o cartão '") + lista().field(QStringLiteral("descricao")).asString() +
                  QStringLiteral("' ?")))
        return;
    executar(cartoescad::conexao(), QStringLiteral("delete from cartoes where id = :id"), {{QStringLiteral("id"), id}},
             true);
    recarregar();
    DBGrid1->setFocus();
}

// Cancels an edit and also ends a successful change. The grid has to be enabled before setFocus,
// which has no effect on a disabled widget.
void T_Frmcartoes::BitBtn6Click()
{
    fecharPainel();
    DBGrid1->setEnabled(true);
    DBGrid1->setFocus();
    FormActivate();
}

// Warns when the description already belongs to a listed card. Nothing is checked when the focus
// goes to the cancel button, so that an edit can be dropped without a message.
void T_Frmcartoes::txtdescExit(QWidget* proximo)
{
    if (modo() == Modo::Navegando || proximo == BitBtn6)
        return;
    const QString nome = txtdesc->text();
    // Without this test a card being changed would be found in the list and reported as a
    // duplicate of itself.
    if (modo() == Modo::Alterando && nome == nomeAlterado_)
        return;
    const DataSet& l = lista();
    for (int i = 0; i < l.recordCount(); ++i) {
        // Case is ignored, so ALFA and Alfa count as the same card. The search ends at the first
        // match, giving one message at most.
        if (l.field(i, QStringLiteral("descricao")).asString().compare(nome, Qt::CaseInsensitive) == 0) {
            aviso(QStringLiteral("Cartão já cadastrado !"), u'C');
            txtdesc->setFocus();
            return;
        }
    }
}

// The default text passes silently; any other wording, an empty box included, brings the reminder
// on each exit during an edit.
void T_Frmcartoes::txtcupomExit()
{
    if (txtcupom->text() != u"Cartao")
        aviso(QStringLiteral("Certifique-se que a descrição esteja cadastrada na forma de pagamento do ECF. Senão "
                             "haverá ERRO !"),
              u'I');
}

// Leaving the box without a choice takes the first type, so the refusal in valores applies when
// the box was never entered.
void T_Frmcartoes::cbotipoExit()
{
    if (cbotipo->currentIndex() < 0)
        cbotipo->setCurrentIndex(0);
}

// Reacts to leaving a box, not to entering it, and only while the panel is in use. The event still
// goes on to the base class afterwards.
bool T_Frmcartoes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && !verificando_ &&
        modo() != Modo::Navegando) {
        // Set around the check because its messages and the setFocus in txtdescExit move the focus
        // again; without the flag one warning could set off another.
        verificando_ = true;
        // Warnings only: a click on a button that left the field goes on after them.
        ui::conferirSaida(event, [this, watched] {
            if (watched == txtdesc)
                txtdescExit(QApplication::focusWidget());
            else if (watched == txtcupom)
                txtcupomExit();
            else if (watched == cbotipo)
                cbotipoExit();
            return true;
        });
        verificando_ = false;
    }
    return CadastroBase::eventFilter(watched, event);
}
