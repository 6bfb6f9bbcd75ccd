/*
 * Maintains the instalment plans of the juros table, which are separated by branch and by table
 * number, one tab for each number. The pair of tabela and the chosen branch decides what filtrar()
 * loads into the shared list, and the handlers for changing and deleting act on that list's
 * current row. The edit panel's boxes pass through valores(), which checks them and builds the
 * parameters common to insert and update. Focus events reach the enter and exit methods through
 * eventFilter(). The form also serves for picking a plan, as Enter or a double click in the grid
 * accepts the dialog.
 */
#include "config/screens/T_FrmTabJuros.h"

#include "config/Juros.h"
#include "config/screens/T_FrmClasse.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/ui/CampoNumerico.h"
#include "platform/ui/CliqueNaSaida.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

// One list for the whole program, created on the first call. It outlives the form, so the
// reference passed to CadastroBase stays valid.
DataSet& ClientDataSetJuros()
{
    static DataSet lista;
    return lista;
}

namespace juroscad {

// Plans and classes are read and written through the fourth data module's connection, not the main
// one.
Connection& conexao()
{
    return _dm4().ConnecDm4;
}

// Item 0 is "Sim" and item 1 "Não"; SpeedButton2Click() selects by these positions, so the order
// must be kept. The box has no parent until adicionarCampo() receives it.
QComboBox* simNao(const QString& inicial)
{
    auto* c = new QComboBox;
    c->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    c->setCurrentText(inicial);
    return c;
}

// A box's number, or nothing after telling the operator which box holds something else.
std::optional<Currency> numero(QLineEdit* caixa, const QString& rotulo, Currency minimo, Currency maximo, int casas)
{
    // The limits and the number of decimals come from the caller. On failure the focus goes to the
    // faulty box and the empty result tells valores() to stop.
    auto v = config::numeroDaCaixa(caixa->text(), minimo, maximo, casas);
    if (!v) {
        T_frmMensagens::Mensagem(QStringLiteral("Valor inválido em ") + rotulo + QStringLiteral(" !"), u'C', {mbOk});
        caixa->setFocus();
    }
    return v;
}

} // namespace juroscad

T_FrmTabJuros::T_FrmTabJuros(QWidget* parent) : CadastroBase(ClientDataSetJuros(), parent)
{
    setObjectName(QStringLiteral("T_FrmTabJuros"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    definirTitulo(QStringLiteral("Tabela de Juros"));
    definirColunas({{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                    {QStringLiteral("classe"), QStringLiteral("Class.:")},
                    {QStringLiteral("parcelas"), QStringLiteral("Parc.:")},
                    {QStringLiteral("intervalo"), QStringLiteral("Dias")},
                    {QStringLiteral("coeficiente"), QStringLiteral("Coeficiente"), QStringLiteral("##0.00000"),
                     Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("juros"), QStringLiteral("%Juros"), QStringLiteral("##0.00"),
                     Qt::AlignRight | Qt::AlignVCenter}});
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tables are numbered from 1 while tab positions start at 0. The pages are empty widgets; they
    // exist to give the tab bar its captions.
    for (int i = 1; i <= config::TabelasJuros; ++i) {
        auto* aba = new QWidget;
        aba->setObjectName(config::numeroTabelaJuros(i));
        PageControl1->addTab(aba, config::legendaTabelaJuros(i));
    }
    // Limits the widget to the height of its tab bar, so the empty pages take no room. The tabs
    // must already be there, because the size hint depends on them.
    PageControl1->setMaximumHeight(PageControl1->tabBar()->sizeHint().height() + 2);
    PageControl1->setFocusPolicy(Qt::NoFocus);
    // The cast is unchecked: it relies on CadastroBase using a QVBoxLayout as its main layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, PageControl1);
    // Set by hand because the currentChanged handler is not connected yet.
    tabela = config::numeroTabelaJuros(1);
    usarEscolhaFilial(QStringLiteral("Filial:"));
    cbofilial = cboFilial;
    btNova = btnNovo;
    btNova->setText(QStringLiteral("&Nova"));
    SpeedButton2 = btnAlterar;
    SpeedButton3 = btnExcluir;
    SpeedButton3->setText(QStringLiteral("&Excluir"));
    bitfechar = btnFechar;
    bitfechar->setText(QStringLiteral("Fecha&r"));
    btnImprimir->hide();
    lblFaixa->setText(QStringLiteral("Tabela de Juros"));

    Txtcabeca = new QLineEdit;
    Txtcabeca->setObjectName(QStringLiteral("Txtcabeca"));
    Txtcabeca->setMaxLength(20);
    txtdesc = new QLineEdit;
    txtdesc->setObjectName(QStringLiteral("txtdesc"));
    txtdesc->setMaxLength(15);
    txtparcel = new QLineEdit(QStringLiteral("1"));
    txtparcel->setObjectName(QStringLiteral("txtparcel"));
    ui::campoNumerico(txtparcel, ui::TipoNumero::Inteiro);
    txtparcel->setMaxLength(2);
    txtintervalo = new QLineEdit(QStringLiteral("30"));
    txtintervalo->setObjectName(QStringLiteral("txtintervalo"));
    ui::campoNumerico(txtintervalo, ui::TipoNumero::Inteiro);
    txtintervalo->setMaxLength(3);
    txtjuros = new QLineEdit(QStringLiteral("0.00"));
    txtjuros->setObjectName(QStringLiteral("txtjuros"));
    ui::campoNumerico(txtjuros, ui::TipoNumero::ComSinal);
    ui::Form::makeAmountField(txtjuros);
    txtcoef = new QLineEdit(QStringLiteral("0.00000"));
    txtcoef->setObjectName(QStringLiteral("txtcoef"));
    ui::campoNumerico(txtcoef, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(txtcoef);
    txtclasse = new QComboBox;
    txtclasse->setObjectName(QStringLiteral("txtclasse"));
    somenteLista(txtclasse);
    SpeedButton5 = new QPushButton(QStringLiteral("+"));
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    // Without a focus policy, a click on "+" does not take the focus from the box being edited, so
    // no exit check is triggered by it.
    SpeedButton5->setFocusPolicy(Qt::NoFocus);
    auto* linhaClasse = new QWidget;
    auto* h = new QHBoxLayout(linhaClasse);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(txtclasse, 1);
    h->addWidget(SpeedButton5);
    cbopagamento = new QComboBox;
    cbopagamento->setObjectName(QStringLiteral("cbopagamento"));
    cbopagamento->addItems({QStringLiteral("00 - Sem definição"), QStringLiteral("CR - Crediário"),
                            QStringLiteral("CH - Cheque"), QStringLiteral("CA - Cartão"),
                            QStringLiteral("DH - Dinheiro")});
    somenteLista(cbopagamento);
    cbodescontos = juroscad::simNao(QStringLiteral("Não"));
    cbodescontos->setObjectName(QStringLiteral("cbodescontos"));
    somenteLista(cbodescontos);
    PercEntrada = new QLineEdit(QStringLiteral("0"));
    PercEntrada->setObjectName(QStringLiteral("PercEntrada"));
    ui::campoNumerico(PercEntrada, ui::TipoNumero::Decimal);
    ui::Form::makeAmountField(PercEntrada);
    cboentrada = juroscad::simNao(QStringLiteral("Não"));
    cboentrada->setObjectName(QStringLiteral("cboentrada"));
    somenteLista(cboentrada);
    cboentradamaior = juroscad::simNao(QStringLiteral("Sim"));
    cboentradamaior->setObjectName(QStringLiteral("cboentradamaior"));
    somenteLista(cboentradamaior);
    adicionarCampo(QStringLiteral("Nome tabela:"), Txtcabeca);
    adicionarCampo(QStringLiteral("Descrição:"), txtdesc);
    adicionarCampo(QStringLiteral("Nr.parcelas:"), txtparcel);
    adicionarCampo(QStringLiteral("Intervalo dias:"), txtintervalo);
    // Picks the newest label in the panel, which is the interval's caption as long as this runs
    // directly after its adicionarCampo(). Another field added in between would make
    // mostrarIntervalo() hide the wrong caption.
    lblintervalo = qobject_cast<QLabel*>(pnlEdicao->findChildren<QLabel*>().last());
    adicionarCampo(QStringLiteral("%Juros"), txtjuros);
    adicionarCampo(QStringLiteral("Coeficiente:"), txtcoef);
    adicionarCampo(QStringLiteral("Classificação:"), linhaClasse);
    adicionarCampo(QStringLiteral("Tp. Pagamento:"), cbopagamento);
    adicionarCampo(QStringLiteral("Aceita Descontos:"), cbodescontos);
    adicionarCampo(QStringLiteral("Parâmetros de Entrada na Venda  %"), PercEntrada);
    adicionarCampo(QStringLiteral("Entrada obrigatória:"), cboentrada);
    adicionarCampo(QStringLiteral("Entrada>=Parcela:"), cboentradamaior);
    btOk = btnConfirmaInclusao;
    btOk->setText(QStringLiteral("OK"));
    btAlterar = btnConfirmaAlteracao;
    btAlterar->setText(QStringLiteral("Alterar"));
    btcancelar = btnCancelar;
    // These are the boxes whose focus changes eventFilter() handles; the grid is added for its
    // Enter key.
    for (QWidget* w : std::initializer_list<QWidget*>{Txtcabeca, txtdesc, txtcoef, txtclasse})
        w->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    // Connected after the tabs were added, because QTabWidget emits currentChanged for the first
    // tab and filtrar() would otherwise query during construction. Position 2, for example, loads
    // table number 3.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        tabela = config::numeroTabelaJuros(i + 1);
        filtrar();
    });
    connect(btNova, &QPushButton::clicked, this, &T_FrmTabJuros::btNovaClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_FrmTabJuros::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &T_FrmTabJuros::SpeedButton3Click);
    connect(btOk, &QPushButton::clicked, this, &T_FrmTabJuros::btOkClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_FrmTabJuros::btAlterarClick);
    // Removes the connections this button already has to the form, so that a click runs
    // btcancelarClick() alone and not an earlier handler too.
    disconnect(btcancelar, nullptr, this, nullptr);
    connect(btcancelar, &QPushButton::clicked, this, &T_FrmTabJuros::btcancelarClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &T_FrmTabJuros::SpeedButton5Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
}

void T_FrmTabJuros::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormShow();
}

void T_FrmTabJuros::FormShow()
{
    // When the first tab is already current, setCurrentIndex() emits nothing, so tabela is set and
    // filtrar() called explicitly.
    PageControl1->setCurrentIndex(0);
    tabela = config::numeroTabelaJuros(1);
    cbofilial->setEditText(glb_filial);
    // A right is held only when it is "S": without it the operator only browses and picks.
    const bool pode = temDireito(QStringLiteral("rotprazos"));
    // An operator without the right also has the branch choice locked, after it was set to
    // glb_filial, and so browses the current branch's plans.
    for (QPushButton* b : {btNova, SpeedButton2, SpeedButton3})
        b->setVisible(pode);
    cbofilial->setEnabled(pode);
    filtrar();
    DBGrid1->setFocus();
}

// Reloads the grid for the current tab and branch; an empty branch choice falls back to
// glb_filial. The heading is taken from the first row's cabecalho and is cleared when the table
// has no plans.
void T_FrmTabJuros::filtrar()
{
    const QString filial = filialEscolhida().isEmpty() ? glb_filial : filialEscolhida();
    carregarLista(juroscad::conexao(),
                  QStringLiteral("select * from juros where numero = :tabela and codigofilial = :filial "
                                 "order by parcelas, descricao"),
                  {{QStringLiteral("tabela"), tabela}, {QStringLiteral("filial"), filial}});
    lblTitulo->setText(lista().isEmpty() ? QString() : lista().field(0, QStringLiteral("cabecalho")).asString());
}

// The box and its caption are switched together. valores() reads the box whether it is visible or
// not, so a hidden interval must still hold a valid number.
void T_FrmTabJuros::mostrarIntervalo(bool visivel)
{
    txtintervalo->setVisible(visivel);
    lblintervalo->setVisible(visivel);
}

void T_FrmTabJuros::btNovaClick()
{
    // A new plan takes over the heading of the current row. If the list is empty or that heading
    // is blank, the tab's caption is proposed instead.
    const QString nome = lista().isEmpty() ? QString() : lista().field(QStringLiteral("cabecalho")).asString();
    Txtcabeca->setText(nome.isEmpty() ? PageControl1->tabText(PageControl1->currentIndex()) : nome);
    abrirPainel(Modo::Novo, QStringLiteral("Tabela de Juros"));
    // Called after abrirPainel() because it tests for Modo::Novo, and after the heading was filled
    // because it reads that text. A locked heading box cannot take the focus, so it goes to the
    // description.
    TxtcabecaEnter();
    if (Txtcabeca->isEnabled())
        Txtcabeca->setFocus();
    else
        txtdesc->setFocus();
}

// Locks the heading when a new plan joins a table that already has a name, so the rows of a table
// are not given differing headings here. btcancelarClick() unlocks it.
void T_FrmTabJuros::TxtcabecaEnter()
{
    if (modo() == Modo::Novo && config::tabelaJurosNomeada(Txtcabeca->text()))
        Txtcabeca->setEnabled(false);
}

// Warns about an empty description and puts the focus back, except on the way to the cancel
// button. valores() repeats the test when saving.
void T_FrmTabJuros::txtdescExit(QWidget* proximo)
{
    if (modo() == Modo::Navegando || proximo == btcancelar)
        return;
    if (txtdesc->text().isEmpty()) {
        aviso(QStringLiteral("Campo descrição tem que ser preenchido !"), u'C');
        txtdesc->setFocus();
    }
}

// A rate other than zero excludes a typed coefficient: with 2.50 in the rate box, the coefficient
// returns to zero and the focus jumps to the class. An empty, invalid or zero rate leaves the
// coefficient open for typing.
void T_FrmTabJuros::txtcoefEnter()
{
    const auto juros = config::numeroDaCaixa(txtjuros->text(), Currency::fromUnits(-100), Currency::fromUnits(100), 2);
    if (juros && !juros->isZero()) {
        txtcoef->setText(QStringLiteral("0.00000"));
        txtclasse->setFocus();
        // Called directly because verificando_ is set while eventFilter() runs this method, so the
        // focus event caused by setFocus() is not handled there.
        txtclasseEnter();
    }
}

// Refills the class box from the classe table for the chosen branch and restores the previous
// choice. The old items are cleared after the query has succeeded, so a database error leaves the
// box as it was.
void T_FrmTabJuros::txtclasseEnter()
{
    const QString atual = txtclasse->currentText();
    DataSet classes;
    try {
        classes = juroscad::conexao().select(QStringLiteral("select * from classe where codigofilial = :filial"),
                                             {{QStringLiteral("filial"), filialEscolhida()}});
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    txtclasse->clear();
    for (int i = 0; i < classes.recordCount(); ++i)
        txtclasse->addItem(classes.field(i, QStringLiteral("codigo")).asString() + QStringLiteral("  ") +
                           classes.field(i, QStringLiteral("descricao")).asString());
    // The class is found again by its first four characters, the code part of the item, so a
    // changed description does not lose the choice. A class that is gone leaves the box without a
    // selection.
    txtclasse->setCurrentIndex(atual.isEmpty() ? -1 : txtclasse->findText(atual.left(4), Qt::MatchStartsWith));
}

void T_FrmTabJuros::SpeedButton5Click()
{
    {
        // The block destroys the class form before the box is refilled with whatever was changed
        // there.
        T_FrmClasse f(this);
        f.showModal();
    }
    txtclasseEnter();
}

// Stops at the first box that fails, after a message and with the focus on it, and returns nothing
// so that the caller writes nothing. The class is mandatory when the perclasse parameter is "S".
std::optional<Params> T_FrmTabJuros::valores()
{
    if (parametrosAtuais().cf.letra(QStringLiteral("perclasse")) == u"S" && txtclasse->currentText().isEmpty()) {
        aviso(QStringLiteral("Classificação não pode ser vazia !"), u'C');
        txtclasse->setFocus();
        return std::nullopt;
    }
    if (txtdesc->text().isEmpty()) {
        aviso(QStringLiteral("Digite a descrição da tabela!"), u'E');
        txtdesc->setFocus();
        return std::nullopt;
    }
    using juroscad::numero;
    const auto parcelas =
        numero(txtparcel, QStringLiteral("Nr.parcelas"), Currency::fromUnits(1), Currency::fromUnits(99), 0);
    if (!parcelas)
        return std::nullopt;
    const auto intervalo =
        numero(txtintervalo, QStringLiteral("Intervalo dias"), Currency::fromUnits(0), Currency::fromUnits(999), 0);
    if (!intervalo)
        return std::nullopt;
    const auto juros =
        numero(txtjuros, QStringLiteral("%Juros"), Currency::fromUnits(-100), Currency::fromUnits(100), 2);
    if (!juros)
        return std::nullopt;
    const auto coef =
        numero(txtcoef, QStringLiteral("Coeficiente"), Currency::fromUnits(0), Currency::fromUnits(9999), 4);
    if (!coef)
        return std::nullopt;
    const auto entrada =
        numero(PercEntrada, QStringLiteral("Entrada"), Currency::fromUnits(0), Currency::fromUnits(99), 2);
    if (!entrada)
        return std::nullopt;
    // Counts become whole numbers by dividing the scaled raw value: 12 instalments are held as 12
    // times Scale and come out as 12. Combo texts are cut to their stored codes, so "CR -
    // Crediário" gives "CR" and "Sim" gives "S".
    return Params{{QStringLiteral("cabecalho"), Txtcabeca->text()},
                  {QStringLiteral("descricao"), txtdesc->text()},
                  {QStringLiteral("parcelas"), qlonglong(parcelas->raw() / Currency::Scale)},
                  {QStringLiteral("intervalo"), qlonglong(intervalo->raw() / Currency::Scale)},
                  {QStringLiteral("juros"), QVariant::fromValue(*juros)},
                  {QStringLiteral("coeficiente"), QVariant::fromValue(*coef)},
                  {QStringLiteral("classe"), txtclasse->currentText().left(4)},
                  {QStringLiteral("entrada"), QVariant::fromValue(*entrada)},
                  {QStringLiteral("pagamento"), cbopagamento->currentText().left(2)},
                  {QStringLiteral("obrigatoria"), cboentrada->currentText().left(1)},
                  {QStringLiteral("maior"), cboentradamaior->currentText().left(1)},
                  {QStringLiteral("descontos"), cbodescontos->currentText().left(1)}};
}

void T_FrmTabJuros::btOkClick()
{
    auto v = valores();
    if (!v)
        return;
    // Adds what the insert needs beyond the shared parameters: the branch, the current tab's table
    // number and the class description, up to 25 characters following the four of the code.
    v->push_back({QStringLiteral("filial"), filialEscolhida()});
    v->push_back({QStringLiteral("numero"), tabela});
    v->push_back({QStringLiteral("descclasse"), txtclasse->currentText().mid(4, 25)});
    try {
        juroscad::conexao().exec(
            QStringLiteral("insert into juros (codigofilial, cabecalho, parcelas, intervalo, descricao, coeficiente, "
                           "juros, numero, codclasse, descclasse, classe, percentualentrada, tipopagamento, "
                           "entradaobrigatoria, entradamaiorigualparcela, aceitadescontos) values (:filial, "
                           ":cabecalho, :parcelas, :intervalo, :descricao, :coeficiente, :juros, :numero, :classe, "
                           ":descclasse, :classe, :entrada, :pagamento, :obrigatoria, :maior, :descontos)"),
            *v);
    } catch (const DbError& e) {
        // Returning here leaves the panel open with its values, so the operator can try again.
        aviso(QStringLiteral("Erro ao tentar cadastrar, contacte o suporte ! ") + db::textoAoOperador(e), u'E');
        return;
    }
    filtrar();
    aviso(QStringLiteral("Cadastro efetuado com sucesso!"), u'I');
    // The panel stays open after a successful insert, ready for another plan in the same table.
    txtdesc->setFocus();
}

// Copies the list's current row into the boxes and opens the panel in Modo::Alterando. With an
// empty list the boxes are blanked and the panel still opens; btAlterarClick() then refuses to
// write.
void T_FrmTabJuros::SpeedButton2Click()
{
    const DataSet& l = lista();
    const bool vazia = l.isEmpty();
    auto campo = [&](const char* coluna) { return vazia ? QString() : l.field(QLatin1String(coluna)).asString(); };
    Txtcabeca->setText(campo("cabecalho"));
    txtdesc->setText(campo("descricao"));
    txtparcel->setText(campo("parcelas"));
    txtintervalo->setText(campo("intervalo"));
    txtjuros->setText(vazia ? QString() : l.field(QStringLiteral("juros")).asCurrency().toString(2));
    txtcoef->setText(vazia ? QString() : l.field(QStringLiteral("coeficiente")).asCurrency().toString(4));
    // Has to run before the class is selected, since it rebuilds the items. The next line then
    // replaces the choice it restored with the one stored in the row.
    txtclasseEnter();
    txtclasse->setCurrentIndex(txtclasse->findText(campo("classe").left(4), Qt::MatchStartsWith));
    // A stored class that the branch's list does not hold is added as an item of its own, so
    // saving the plan does not drop it.
    if (txtclasse->currentIndex() < 0 && !campo("classe").isEmpty()) {
        txtclasse->addItem(campo("classe"));
        txtclasse->setCurrentIndex(txtclasse->count() - 1);
    }
    PercEntrada->setText(vazia ? QString() : l.field(QStringLiteral("percentualentrada")).asCurrency().toString(2));
    auto simNao = [&](QComboBox* c, const char* coluna) {
        // S selects item 0 and N item 1. Any other stored value leaves the box blank, and
        // valores() then sends an empty text for it.
        c->setCurrentIndex(campo(coluna).startsWith(u'N') ? 1 : campo(coluna).startsWith(u'S') ? 0 : -1);
    };
    simNao(cboentrada, "entradaobrigatoria");
    simNao(cboentradamaior, "entradamaiorigualparcela");
    simNao(cbodescontos, "aceitadescontos");
    cbopagamento->setCurrentIndex(cbopagamento->findText(campo("tipopagamento").left(2), Qt::MatchStartsWith));
    // The interval is shown for a plan with a single instalment; btAlterarClick() and
    // btcancelarClick() hide it again.
    if (!vazia && l.field(QStringLiteral("parcelas")).asInteger() == 1)
        mostrarIntervalo(true);
    abrirPainel(Modo::Alterando, QStringLiteral("Tabela de Juros"));
    txtdesc->setFocus();
}

void T_FrmTabJuros::btAlterarClick()
{
    auto v = valores();
    if (!v)
        return;
    // Tested before the key is read, as an empty list has no row to update.
    if (lista().isEmpty()) {
        aviso(QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo alterado ou excluído.\r"
                             "Nada foi gravado."),
              u'E');
        return;
    }
    mostrarIntervalo(false);
    // The key comes from the list's current row, not from the panel, so the list must not be
    // reloaded or moved between opening the panel and this point.
    v->push_back({QStringLiteral("codigo"), lista().field(QStringLiteral("Codigo")).asInteger()});
    v->push_back({QStringLiteral("filial"), filialEscolhida()});
    const bool ok = executar(
        juroscad::conexao(),
        QStringLiteral("update juros set descricao = :descricao, parcelas = :parcelas, intervalo = :intervalo, "
                       "juros = :juros, coeficiente = :coeficiente, classe = :classe, tipopagamento = :pagamento, "
                       "entradaobrigatoria = :obrigatoria, percentualentrada = :entrada, entradamaiorigualparcela = "
                       ":maior, aceitadescontos = :descontos, cabecalho = :cabecalho "
                       "where codigo = :codigo and codigofilial = :filial"),
        *v, true);
    if (ok)
        lblTitulo->setText(Txtcabeca->text());
    // Reloads after a failure as well, to show what the database really holds; the panel closes
    // after a successful update and otherwise stays open.
    filtrar();
    if (!ok)
        return;
    fecharPainel();
}

void T_FrmTabJuros::SpeedButton3Click()
{
    if (lista().isEmpty())
        return;
    // Read before the question and before the reload, while the row to delete is still current.
    // filtrar() runs whether or not the deletion worked.
    const qint64 codigo = lista().field(QStringLiteral("Codigo")).asInteger();
    if (!pergunta(QStringLiteral("Confirma exclusão ?")))
        return;
    executar(juroscad::conexao(), QStringLiteral("delete from juros where codigo = :codigo"),
             {{QStringLiteral("codigo"), codigo}}, true);
    filtrar();
}

// Undoes the panel's temporary states before closing it: the interval shown by SpeedButton2Click()
// and the heading locked by TxtcabecaEnter().
void T_FrmTabJuros::btcancelarClick()
{
    mostrarIntervalo(false);
    Txtcabeca->setEnabled(true);
    fecharPainel();
}

bool T_FrmTabJuros::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Qt has separate codes for the main Enter key and the keypad one. Returning true consumes
        // the key, so the grid does not process it after the dialog was accepted.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    if (ui::Form::focoEntreCampos(event) && !verificando_ && modo() != Modo::Navegando) {
        // The handlers below move the focus or open messages, which produces new focus events; the
        // flag keeps those from entering this block again. An early return added before the reset
        // would switch the focus checks off for good.
        verificando_ = true;
        const bool entrando = event->type() == QEvent::FocusIn;
        if (entrando && (watched == Txtcabeca || watched == txtdesc))
            TxtcabecaEnter();
        else if (!entrando && watched == txtdesc)
            // A warning only: a click on OK that left the box goes on to OK's own checks.
            ui::conferirSaida(event, [this] {
                txtdescExit(QApplication::focusWidget());
                return true;
            });
        else if (entrando && watched == txtcoef)
            txtcoefEnter();
        else if (entrando && watched == txtclasse)
            txtclasseEnter();
        verificando_ = false;
    }
    // Focus events are passed on after the checks, so the base class and the boxes still receive
    // them.
    return CadastroBase::eventFilter(watched, event);
}
