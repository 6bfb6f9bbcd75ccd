/*
 * Lists expense and withdrawal postings by filter and acts on the selected one: reprint, delete,
 * mark for the administrative till or move to another account. filtro() gathers the controls,
 * btFiltrarClick runs the query, and the grid shows the result kept in lista_, so a grid row
 * number is also a record number there. Actions find their posting through linhaAtual(), and those
 * that write run the query again afterwards. Combo lists load when focus enters them, through
 * eventFilter; the account change has its own panel, whose two combos are checked when focus
 * leaves them.
 */
#include "cash/screens/T_frmConsDesp.h"

#include "cash/ConsultasSangria.h"
#include "cash/ExclusaoDespesa.h"
#include "cash/screens/ImpressaoDespesas.h"
#include "cash/screens/ImpressaoSangria.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/db/DbError.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both the text shown for "no restriction" and the value the code compares against, so the two
// cannot drift apart. It is five letters long and therefore fits the five-character limit of
// cbofilial.
const QString todasConsDesp = QStringLiteral("Todas");

// NoInsert matters for the editable combos: without it, pressing Enter on typed text would add
// that text to the list as if it were a real entry.
QComboBox* comboConsDesp(QWidget* pai, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The list's model: the title of the column the list is sorted by shows in bold white on black.
// "00001 - GERAIS" -> "GERAIS".
QString descricaoDoItem(const QString& item)
{
    // In "00001 - GERAIS" the separator is found at 5, so the description starts at 5 + 3 = 8.
    // Without a separator the first five characters are taken as the code and dropped, so a bare
    // "00001" gives an empty description.
    const int i = item.indexOf(QLatin1String(" - "));
    return i < 0 ? item.mid(5).trimmed() : item.mid(i + 3).trimmed();
}

} // namespace

// Only builds and wires the controls; the code here runs no query, so the grid stays empty until
// btFiltrarClick is called. The parts that depend on rights and on the register's state wait for
// FormShow.
T_frmConsDesp::T_frmConsDesp(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Consulta de despesas/Sangria"));
    auto* titulo = rotuloTitulo(QStringLiteral("Consultar Despesas / Sangria"), this);

    pnlFiltro = new QFrame(this);
    cbofilial = comboConsDesp(pnlFiltro, true);
    // lineEdit() exists only on an editable combo, which is why comboConsDesp gets true here; on a
    // fixed list it would return null.
    cbofilial->lineEdit()->setMaxLength(5);
    cbooperador = comboConsDesp(pnlFiltro, true);
    cbooperador->lineEdit()->setMaxLength(10);
    // Both ends of the period start at glb_data, so an untouched filter covers that single day.
    inicio = new QDateEdit(glb_data, pnlFiltro);
    final = new QDateEdit(glb_data, pnlFiltro);
    inicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    final->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    chkDataFiscal = new QCheckBox(QStringLiteral("Data Fiscal"), pnlFiltro);
    cboConta = comboConsDesp(pnlFiltro, false);
    cboConta->addItem(todasConsDesp);
    cbosubconta = comboConsDesp(pnlFiltro, false);
    cbosubconta->addItem(todasConsDesp);
    Valor1 = new QLineEdit(QStringLiteral("0.00"), pnlFiltro);
    Valor2 = new QLineEdit(QStringLiteral("0.00"), pnlFiltro);
    ui::Form::makeAmountField(Valor1);
    ui::Form::makeAmountField(Valor2);
    btFiltrar = new QPushButton(QStringLiteral("&Filtrar"), pnlFiltro);
    auto* gf = new QGridLayout(pnlFiltro);
    gf->addWidget(new QLabel(QStringLiteral("Filial:"), pnlFiltro), 0, 0);
    gf->addWidget(cbofilial, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Operador:"), pnlFiltro), 0, 2);
    gf->addWidget(cbooperador, 0, 3);
    gf->addWidget(new QLabel(QStringLiteral("Início:"), pnlFiltro), 1, 0);
    gf->addWidget(inicio, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Final:"), pnlFiltro), 1, 2);
    gf->addWidget(final, 1, 3);
    gf->addWidget(chkDataFiscal, 1, 4);
    gf->addWidget(new QLabel(QStringLiteral("Selecione uma conta :"), pnlFiltro), 2, 0);
    gf->addWidget(cboConta, 2, 1, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("Sub-conta :"), pnlFiltro), 3, 0);
    gf->addWidget(cbosubconta, 3, 1, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("Intervalo de Valores:"), pnlFiltro), 4, 0);
    gf->addWidget(Valor1, 4, 1);
    gf->addWidget(Valor2, 4, 2);
    gf->addWidget(btFiltrar, 4, 4);

    DBGrid1 = new QTableView(this);
    auto* modelo = new DataSetModel(this);
    // The same model is kept twice: the member serves the methods, the local pointer is captured
    // by the header-click lambda below.
    modelo_ = modelo;
    // The columns the list shows without a title of their own get plain words, not the column names.
    modelo_->setColumns({{QStringLiteral("conta"), QStringLiteral("Conta"), {}},
                         {QStringLiteral("descricaoconta"), QStringLiteral("Descrição da conta"), {}},
                         {QStringLiteral("subconta"), QStringLiteral("Sub-Conta"), {}},
                         {QStringLiteral("descricaosubconta"), QStringLiteral("Descrição"), {}},
                         {QStringLiteral("data"), QStringLiteral("Data"), {}},
                         {QStringLiteral("datafiscal"), QStringLiteral("Data Fiscal"), {}},
                         {QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("##0.00"),
                          Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("operador"), QStringLiteral("Operador"), {}},
                         {QStringLiteral("codigofilial"), QStringLiteral("Filial"), {}},
                         {QStringLiteral("historico"), QStringLiteral("Histórico"), {}},
                         {QStringLiteral("sangria"), QStringLiteral("Sg."), {}},
                         {QStringLiteral("id_inc"), QStringLiteral("Número"), {}},
                         {QStringLiteral("id"), QStringLiteral("Terminal"), {}}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    // Every column at least as wide as its title.
    for (int c = 0; c < modelo_->columnCount(); ++c)
        DBGrid1->setColumnWidth(c, std::max(DBGrid1->columnWidth(c), DBGrid1->horizontalHeader()->sectionSizeHint(c)));
    Label6 = new QLabel(QStringLiteral("0.00"), this);

    pnlBotoes = new QFrame(this);
    btImprimir = new QPushButton(QStringLiteral("&Imprimir lista"), pnlBotoes);
    btExcluir = new QPushButton(QStringLiteral("E&xcluir"), pnlBotoes);
    BitBtn1 = new QPushButton(QStringLiteral("&Importar p/ Cx. Admin."), pnlBotoes);
    BitBtn1->setEnabled(false);
    btReimprimir = new QPushButton(QStringLiteral("&Reimprimir"), pnlBotoes);
    BitBtn6 = new QPushButton(QStringLiteral("&Alterar Conta"), pnlBotoes);
    BitBtn3 = new QPushButton(QStringLiteral("&Fechar"), pnlBotoes);
    auto* lb = new QHBoxLayout(pnlBotoes);
    lb->addWidget(new QLabel(QStringLiteral("Total R$:"), pnlBotoes));
    lb->addWidget(Label6);
    lb->addStretch();
    for (QPushButton* b : {btImprimir, btExcluir, BitBtn1, btReimprimir, BitBtn6, BitBtn3})
        lb->addWidget(b);

    pnlAltConta = new QFrame(this);
    pnlAltConta->setFrameShape(QFrame::StyledPanel);
    Label10 = new QLabel(pnlAltConta);
    ComboBox2 = comboConsDesp(pnlAltConta, true);
    txtCodigoConta = new QLineEdit(pnlAltConta);
    // The two code fields are closed to typing. They are filled only by ComboBox2Exit and
    // ComboBox3Exit after a successful lookup, so a code in them is one that was found for the
    // branch.
    txtCodigoConta->setEnabled(false);
    ComboBox3 = comboConsDesp(pnlAltConta, true);
    txtCodSubConta = new QLineEdit(pnlAltConta);
    txtCodSubConta->setEnabled(false);
    txtHistorico = new QLineEdit(pnlAltConta);
    txtHistorico->setMaxLength(70);
    ui::campoMaiusculo(txtHistorico);
    BitBtn7 = new QPushButton(QStringLiteral("OK"), pnlAltConta);
    BitBtn8 = new QPushButton(QStringLiteral("Cancelar"), pnlAltConta);
    auto* ga = new QGridLayout(pnlAltConta);
    ga->addWidget(new QLabel(QStringLiteral("Alterar Conta"), pnlAltConta), 0, 0, 1, 2);
    ga->addWidget(Label10, 1, 0, 1, 2);
    ga->addWidget(ComboBox2, 2, 0);
    ga->addWidget(txtCodigoConta, 2, 1);
    ga->addWidget(ComboBox3, 3, 0);
    ga->addWidget(txtCodSubConta, 3, 1);
    ga->addWidget(txtHistorico, 4, 0, 1, 2);
    ga->addWidget(BitBtn7, 5, 0);
    ga->addWidget(BitBtn8, 5, 1);
    // The panel stays hidden until BitBtn6Click opens it for a posting.
    pnlAltConta->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(pnlFiltro);
    l->addWidget(DBGrid1, 1);
    l->addWidget(pnlBotoes);
    l->addWidget(pnlAltConta);

    definirFilial(glb_filial);
    connect(btFiltrar, &QPushButton::clicked, this, &T_frmConsDesp::btFiltrarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmConsDesp::btImprimirClick);
    connect(btReimprimir, &QPushButton::clicked, this, &T_frmConsDesp::btReimprimirClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmConsDesp::btExcluirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmConsDesp::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &T_frmConsDesp::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &T_frmConsDesp::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &T_frmConsDesp::BitBtn8Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on a choice made by the user, not on setCurrentText, so definirFilial
    // and the refill in cbofilialEnter do not reset the account.
    connect(cbofilial, &QComboBox::activated, this, [this] {
        // Emptying the combo first leaves cboContaEnter no earlier choice to restore, so an
        // account of the previous branch is not carried over and the selection falls back to
        // "Todas".
        cboConta->clear();
        cboContaEnter();
        cboConta->setCurrentIndex(0);
    });
    // Sorting is done by running the query again, not by reordering the model, which keeps grid
    // rows and lista_ records in step. The clicked position is looked up in colunasDespesas(), so
    // that list must keep the same order as the columns given to setColumns above; positions
    // outside it are ignored.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, modelo](int coluna) {
        const QStringList& cols = cash::colunasDespesas();
        if (coluna >= 0 && coluna < cols.size()) {
            ordem_ = cols.at(coluna);
            modelo->setColunaOrdenada(coluna);
            btFiltrarClick();
        }
    });
    resize(900, 560);
}

// Rights and the state of the register are read at this point rather than in the constructor, so
// they reflect the moment the window is shown.
void T_frmConsDesp::primeiraExibicao()
{
    FormShow();
}

// Turns focus changes into the Enter and Exit methods. The event is only observed: every path
// hands it on to the base filter, so the controls still receive their normal focus handling.
bool T_frmConsDesp::eventFilter(QObject* watched, QEvent* event)
{
    // Only the focus moving between the controls enters or leaves one (not a combo box's list, nor a
    // message box).
    const bool foco = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (foco && !ui::Form::focoEntreCampos(event))
        return ui::Form::eventFilter(watched, event);
    // Entering a combo reloads its list from the database, so its entries follow the branch or
    // account chosen just before.
    if (event->type() == QEvent::FocusIn) {
        if (watched == cbofilial)
            cbofilialEnter();
        else if (watched == cbooperador)
            cbooperadorEnter();
        else if (watched == cboConta)
            cboContaEnter();
        else if (watched == cbosubconta)
            cbosubcontaEnter();
        else if (watched == ComboBox2)
            ComboBox2Enter();
        else if (watched == ComboBox3)
            ComboBox3Enter();
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == ComboBox2)
            ComboBox2Exit();
        else if (watched == ComboBox3)
            ComboBox3Exit();
    }
    return ui::Form::eventFilter(watched, event);
}

// Keeps the text in mensagem before the box opens, so it can still be read after the box has
// closed. The focus moves only once the operator has answered, since the box holds it until then.
void T_frmConsDesp::aviso(const QString& texto, QChar tipo, QWidget* foco)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
    if (foco)
        foco->setFocus();
}

// The combo is editable, so the text is accepted even though its list has not been loaded yet.
void T_frmConsDesp::definirOperador(const QString& operador)
{
    cbooperador->setCurrentText(operador);
}

void T_frmConsDesp::definirFilial(const QString& filial)
{
    cbofilial->setCurrentText(filial);
}

// Only ever disables buttons: a missing right switches off what it covers, and a right that is
// present changes nothing. A button disabled here therefore stays so unless other code enables it.
void T_frmConsDesp::FormShow()
{
    // An empty glb_titulo keeps the title set in the constructor. The same global also heads the
    // printed list in btImprimirClick.
    if (!glb_titulo.isEmpty())
        setWindowTitle(glb_titulo);
    if (!acesso::temDireito(QStringLiteral("rotcaixaadm")))
        BitBtn1->setEnabled(false);
    if (!acesso::temDireito(QStringLiteral("despesasmudar")))
        BitBtn6->setEnabled(false);
    if (!acesso::temDireito(QStringLiteral("despesasrel"))) {
        btImprimir->setEnabled(false);
        btFiltrar->setEnabled(false);
        btReimprimir->setEnabled(false);
    }
    // Deleting needs an open register, whatever rights the operator has.
    if (glb_caixaAberto != 1)
        btExcluir->setEnabled(false);
}

// Clearing an editable combo also clears its typed text, and the first item added becomes the
// current one. The text is therefore saved before the refill and put back after it.
void T_frmConsDesp::cbofilialEnter()
{
    const QString atual = cbofilial->currentText();
    cbofilial->clear();
    cbofilial->addItem(todasConsDesp);
    cbofilial->addItems(cash::codigosFiliais(_dm3().ConnecDm3));
    cbofilial->setCurrentText(atual);
}

void T_frmConsDesp::cbooperadorEnter()
{
    const QString atual = cbooperador->currentText();
    // An empty branch stands for all of them; a specific one is cut to its first five characters.
    const QString filial = cbofilial->currentText() == todasConsDesp ? QString() : cbofilial->currentText().left(5);
    cbooperador->clear();
    cbooperador->addItems(cash::operadoresDasFiliais(_dm3().ConnecDm3, filial));
    cbooperador->setCurrentText(atual);
}

// Refills the accounts for the chosen branch and keeps the selection if the same account is still
// offered. The search compares the whole "code-description" text, so an account whose description
// differs in the new list counts as gone.
void T_frmConsDesp::cboContaEnter()
{
    const QString atual = cboConta->currentText();
    const QString filial = cbofilial->currentText() == todasConsDesp ? QString() : cbofilial->currentText().left(5);
    const DataSet d = cash::contasParaFiltro(_dm3().ConnecDm3, filial);
    cboConta->clear();
    cboConta->addItem(todasConsDesp);
    for (int i = 0; i < d.recordCount(); ++i)
        cboConta->addItem(d.field(i, QStringLiteral("conta")).asString() + QLatin1Char('-') +
                          d.field(i, QStringLiteral("descricao")).asString());
    const int i = cboConta->findText(atual);
    // This combo is not editable, so a choice that is no longer listed cannot stay as text; index
    // 0, "Todas", takes its place.
    cboConta->setCurrentIndex(i < 0 ? 0 : i);
}

void T_frmConsDesp::cbosubcontaEnter()
{
    if (cboConta->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione uma conta !"), QLatin1Char('C'));
        return;
    }
    const QString atual = cbosubconta->currentText();
    const QString filial = cbofilial->currentText() == todasConsDesp ? QString() : cbofilial->currentText().left(5);
    // "00012-ENERGIA" gives "00012". When all accounts are selected the word "Todas" itself is
    // passed, being exactly five letters, unlike filtro(), which turns it into an empty string.
    const QString contaEscolhida = cboConta->currentText().left(5);
    const DataSet d = cash::subcontasParaFiltro(_dm3().ConnecDm3, contaEscolhida, filial);
    cbosubconta->clear();
    cbosubconta->addItem(todasConsDesp);
    for (int i = 0; i < d.recordCount(); ++i)
        cbosubconta->addItem(d.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char('-') +
                             d.field(i, QStringLiteral("descricao")).asString());
    const int i = cbosubconta->findText(atual);
    // A sub-account that does not belong to the newly chosen account is not found and falls back
    // to "Todas".
    cbosubconta->setCurrentIndex(i < 0 ? 0 : i);
}

// Translates the controls into the query's terms, with an empty string meaning no restriction. It
// changes nothing on the form, so it can be called at any time.
cash::FiltroDespesas T_frmConsDesp::filtro() const
{
    cash::FiltroDespesas f;
    f.inicio = inicio->date();
    f.final = final->date();
    f.dataFiscal = chkDataFiscal->isChecked();
    f.operador = cbooperador->currentText().trimmed();
    const QString filial = cbofilial->currentText().trimmed();
    // The branch can be typed, so "%" is accepted as another way of asking for all branches.
    f.filial = (filial == todasConsDesp || filial == QLatin1String("%")) ? QString() : filial.left(5);
    // Accounts and sub-accounts are reduced to the five characters before the hyphen:
    // "00012-ENERGIA" becomes "00012". This relies on codes that fill all five positions; a
    // shorter one would drag part of the description along.
    const auto escolha = [](const QComboBox* c) {
        const QString t = c->currentText().trimmed();
        return t == todasConsDesp ? QString() : t.left(5);
    };
    f.contaEscolhida = escolha(cboConta);
    f.subcontaEscolhida = escolha(cbosubconta);
    // These three are copied from the form's own members, not from controls, so they restrict the
    // list independently of what the operator picks in the combos.
    f.conta = conta;
    f.subconta = Subconta;
    f.sangria = sangria;
    // A blank amount is read as "0", so the conversion is never given an empty string.
    f.valor1 = Currency::fromString(Valor1->text().trimmed().isEmpty() ? QStringLiteral("0") : Valor1->text());
    f.valor2 = Currency::fromString(Valor2->text().trimmed().isEmpty() ? QStringLiteral("0") : Valor2->text());
    f.ordem = ordem_;
    return f;
}

// The one place that replaces lista_. The model and the total are set from the same result right
// after, and must stay so: linhaAtual() indexes lista_ with the row of the grid.
void T_frmConsDesp::btFiltrarClick()
{
    lista_ = cash::listarDespesas(_dm3().ConnecDm3, filtro());
    modelo_->setDataSet(lista_.linhas);
    Label6->setText(lista_.total.format(u"##0.00"));
    // The first row is selected after each query, so the action buttons have a posting to work on
    // and an earlier selection is not kept.
    if (!lista_.linhas.isEmpty())
        selecionar(0);
}

void T_frmConsDesp::selecionar(int linha)
{
    if (linha >= 0 && linha < lista_.linhas.recordCount())
        DBGrid1->setCurrentIndex(modelo_->index(linha, 0));
}

// Gives -1 when no row is current or the row lies beyond the loaded records; callers must test for
// that before reading a field.
int T_frmConsDesp::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return (i.isValid() && i.row() < lista_.linhas.recordCount()) ? i.row() : -1;
}

void T_frmConsDesp::btImprimirClick()
{
    // With MovtoCaixa at "S" the button prints nothing: the listed lines are added to the caller's
    // data set under the date glb_data. Without a data set in movimento the click has no effect.
    if (MovtoCaixa == QLatin1String("S")) {
        if (movimento)
            cash::adicionarAoMovimento(*movimento, lista_.linhas, glb_data);
        return;
    }
    cash::CabecalhoDespesas cab;
    cab.fantasia = cash::EmpresaSangria::daFilial(_dm().ConnecDm, glb_filial).fantasia;
    cab.operador = glb_operador;
    cab.titulo = glb_titulo;
    cab.versao = glb_versao;
    cab.agora = relogio::agora();
    report::TextReport rel;
    // Prints lista_ as last queried, so filter controls changed since then do not show in the
    // report until the list is filtered again.
    cash::imprimirListaDespesas(rel, lista_, cab);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o, QStringLiteral("Prévia de Impressão"), this);
}

// Rebuilds the receipt from the loaded row without reading the posting again, so it shows the
// values as they were when the list was filtered.
void T_frmConsDesp::btReimprimirClick()
{
    const int i = linhaAtual();
    if (i < 0)
        return;
    const DataSet& d = lista_.linhas;
    cash::LancamentoGravado l;
    l.numero = d.field(i, QStringLiteral("id_inc")).asString();
    l.conta = d.field(i, QStringLiteral("conta")).asString();
    l.subconta = d.field(i, QStringLiteral("subconta")).asString();
    l.valor = d.field(i, QStringLiteral("valor")).asCurrency();
    l.historico = d.field(i, QStringLiteral("historico")).asString();
    l.despesa = d.field(i, QStringLiteral("despesa")).asString();
    cash::reimprimirSangria(l, this);
}

// Refuses in turn a posting of another branch, one of a closed register and one from another day.
// Only then does it ask for confirmation and, if the posting belongs to someone else, for a
// release.
void T_frmConsDesp::btExcluirClick()
{
    const int i = linhaAtual();
    if (i < 0)
        return;
    const DataSet& d = lista_.linhas;
    if (d.field(i, QStringLiteral("codigofilial")).asString() != glb_filial) {
        aviso(QStringLiteral("Não é possível excluir. Lançamento de outra filial !"), QLatin1Char('D'));
        return;
    }
    if (d.field(i, QStringLiteral("encerrado")).asString() == QLatin1String("S")) {
        aviso(QStringLiteral("Não é possível excluir. Caixa deste lançamento já encerrado !"), QLatin1Char('D'));
        return;
    }
    if (d.field(i, QStringLiteral("data")).asDate() != glb_data) {
        aviso(QStringLiteral("Data diferente do dia !"), QLatin1Char('C'));
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir lançamento ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const qint64 id = d.field(i, QStringLiteral("id_inc")).asInteger();
    const QString dono = d.field(i, QStringLiteral("operador")).asString();
    // Stays empty when operators delete their own postings, so a filled value tells
    // excluirLancamento that somebody else released it.
    QString liberador;
    // Case is ignored, so "MARIA" and "maria" are the same owner and need no release.
    if (dono.compare(glb_operador, Qt::CaseInsensitive) != 0) {
        // Another operator's posting: a supervisor releases it, and the audit names both.
        if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Excluir lançamento de ") + dono))
            return;
        // Read straight after the release was granted, because the global holds one name at a time
        // and a later release could replace it.
        liberador = glb_operadorLiberacao;
    }
    try {
        const cash::ResultadoExclusao r = cash::excluirLancamento(_dm3().ConnecDm3, id, glb_operador, liberador);
        // The register may have been closed since the list was read, so the result is checked even
        // though the loaded row said it was open.
        if (r == cash::ResultadoExclusao::CaixaEncerrado)
            aviso(QStringLiteral("Não é possível excluir. Caixa deste lançamento já encerrado !"), QLatin1Char('D'));
    } catch (const DbError& e) {
        aviso(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(e), QLatin1Char('E'));
    }
    // Runs after success and failure alike, so the list shows what the database holds now.
    btFiltrarClick();
}

// Switches the administrative-till mark of the selected posting. An empty mark is taken, the
// operator's own mark is removed, and a mark held by another operator is refused.
void T_frmConsDesp::BitBtn1Click()
{
    const int i = linhaAtual();
    if (i < 0)
        return;
    QApplication::beep();
    const QString marca = lista_.linhas.field(i, QStringLiteral("OpCxAdm")).asString().trimmed();
    // With glb_operador "ANA", a blank mark or "ANA" passes, while "RUI" stops here.
    if (!marca.isEmpty() && marca != glb_operador) {
        aviso(QStringLiteral("Valor já retirado por outro operador"), QLatin1Char('I'));
        return;
    }
    aviso(marca.isEmpty() ? QStringLiteral("Importar valor ! ") : QStringLiteral("Retirar valor ! "), QLatin1Char('I'));
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const qint64 id = lista_.linhas.field(i, QStringLiteral("id_inc")).asInteger();
    // Another workstation may have taken the mark since the list was read.
    if (!cash::marcarCaixaAdministrativo(_dm3().ConnecDm3, id, glb_operador, marca.isEmpty()))
        aviso(QStringLiteral("Valor já retirado por outro operador"), QLatin1Char('I'));
    btFiltrarClick();
}

// Opens the account panel for the selected posting, with the filter and button panels locked until
// BitBtn8Click unlocks them. The combos receive the bare codes, but the two code fields stay
// empty, so BitBtn7Click accepts nothing until both combos have been left and their codes looked
// up.
void T_frmConsDesp::BitBtn6Click()
{
    const int i = linhaAtual();
    if (lista_.linhas.isEmpty() || i < 0) {
        aviso(QStringLiteral("Nenhum documento na grade! "), QLatin1Char('C'));
        return;
    }
    pnlFiltro->setEnabled(false);
    pnlBotoes->setEnabled(false);
    pnlAltConta->show();
    pnlAltConta->raise();
    const DataSet& d = lista_.linhas;
    Label10->setText(QStringLiteral("Alterando o lançamento : ") + d.field(i, QStringLiteral("id_inc")).asString());
    txtHistorico->setText(d.field(i, QStringLiteral("historico")).asString());
    ComboBox2->setCurrentText(d.field(i, QStringLiteral("conta")).asString());
    ComboBox3->setCurrentText(d.field(i, QStringLiteral("subconta")).asString());
}

void T_frmConsDesp::ComboBox2Enter()
{
    const QString atual = ComboBox2->currentText();
    const DataSet d = cash::contasPorDescricao(_dm3().ConnecDm3, glb_filial);
    ComboBox2->clear();
    for (int i = 0; i < d.recordCount(); ++i)
        ComboBox2->addItem(d.field(i, QStringLiteral("conta")).asString() + QStringLiteral(" - ") +
                           d.field(i, QStringLiteral("descricao")).asString());
    // Adding to an empty combo makes the first item current; index -1 removes that, so the account
    // is not silently preselected before the earlier text is restored.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setCurrentText(atual);
}

// Accepts a bare code as well as a full list entry, since only the first five characters count:
// "00001 - GERAIS" and "00001" both look up "00001".
void T_frmConsDesp::ComboBox2Exit()
{
    const QString codigo = ComboBox2->currentText().left(5).trimmed();
    const DataSet d = cash::contaDaFilial(_dm3().ConnecDm3, glb_filial, codigo);
    if (codigo.isEmpty() || d.isEmpty()) {
        aviso(QStringLiteral("Conta não encontrada  !"), QLatin1Char('D'), ComboBox2);
        return;
    }
    txtCodigoConta->setText(d.field(QStringLiteral("conta")).asString());
    // Rewrites the text as "code - description", the form descricaoDoItem later splits when the
    // change is saved.
    ComboBox2->setCurrentText(txtCodigoConta->text() + QStringLiteral(" - ") +
                              d.field(QStringLiteral("descricao")).asString());
    // A sub-account is valid only within its account, so the earlier one is dropped and has to be
    // chosen again; this prevents saving a pair made from two accounts.
    ComboBox3->setCurrentText(QString());
    txtCodSubConta->clear();
    ComboBox3->setFocus();
}

void T_frmConsDesp::ComboBox3Enter()
{
    const QString atual = ComboBox3->currentText();
    // Lists by the confirmed code in txtCodigoConta, not by the text of ComboBox2, so the account
    // must have been looked up first.
    const DataSet d = cash::subcontasDespesa(_dm3().ConnecDm3, txtCodigoConta->text(), glb_filial);
    ComboBox3->clear();
    for (int i = 0; i < d.recordCount(); ++i)
        ComboBox3->addItem(d.field(i, QStringLiteral("idsubconta")).asString() + QStringLiteral(" - ") +
                           d.field(i, QStringLiteral("descricao")).asString());
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->setCurrentText(atual);
}

// Looks the sub-account up within the confirmed account, so a code that exists only under another
// account is refused.
void T_frmConsDesp::ComboBox3Exit()
{
    const QString codigo = ComboBox3->currentText().left(5).trimmed();
    const DataSet d = cash::subcontaDaFilial(_dm3().ConnecDm3, glb_filial, txtCodigoConta->text(), codigo);
    if (codigo.isEmpty() || d.isEmpty()) {
        aviso(QStringLiteral("Sub-Conta não encontrada  !"), QLatin1Char('D'), ComboBox2);
        return;
    }
    txtCodSubConta->setText(d.field(QStringLiteral("idsubconta")).asString());
    ComboBox3->setCurrentText(txtCodSubConta->text() + QStringLiteral(" - ") +
                              d.field(QStringLiteral("descricao")).asString());
}

// Saves the new account, sub-account and history. The codes come from the locked fields and the
// descriptions from the combo texts, which the Exit methods set together from one looked-up row.
void T_frmConsDesp::BitBtn7Click()
{
    if (txtCodigoConta->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione uma conta!"), QLatin1Char('E'));
        return;
    }
    if (txtCodSubConta->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione uma sub-conta !"), QLatin1Char('E'));
        return;
    }
    const int i = linhaAtual();
    if (i >= 0) {
        const qint64 id = lista_.linhas.field(i, QStringLiteral("id_inc")).asInteger();
        // The descriptions are stored without their codes, as the withdrawal stores them.
        if (cash::alterarContaDespesa(_dm3().ConnecDm3, id, txtCodigoConta->text(),
                                      descricaoDoItem(ComboBox2->currentText()), txtCodSubConta->text(),
                                      descricaoDoItem(ComboBox3->currentText()), txtHistorico->text(), glb_filial))
            aviso(QStringLiteral("Despesa alterada ! "), QLatin1Char('I'));
        // The list is read again even when the update reported no change, so the grid never keeps
        // assuming a result.
        btFiltrarClick();
    }
    BitBtn8Click();
}

// Serves both as Cancel and as the last step of a save. Clearing the code fields matters as much
// as hiding the panel: codes left over would let the next posting pass the checks in BitBtn7Click
// without a new lookup.
void T_frmConsDesp::BitBtn8Click()
{
    ComboBox2->setCurrentText(QString());
    ComboBox3->setCurrentText(QString());
    txtCodigoConta->clear();
    txtCodSubConta->clear();
    pnlFiltro->setEnabled(true);
    pnlBotoes->setEnabled(true);
    pnlAltConta->hide();
}
