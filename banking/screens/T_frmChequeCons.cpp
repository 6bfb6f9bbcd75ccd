/*
 * Lists cheques, lets the operator mark, filter, inspect, change, extend and print them, and keeps
 * the totals beside the list. Each search stores its query in consulta_, and recarregar runs it
 * again after an action so the same listing returns with fresh data and the same cheque selected.
 * Marks live in the database per workstation, identified by glb_ip, and atualizarMarcados reads
 * their totals back after they change. Panels for filter, details and extension are hidden until
 * needed. A caller may prepare a listing before the form is shown, and listagemPreparada_ then
 * keeps FormShow from replacing it.
 */
#include "banking/screens/T_frmChequeCons.h"

#include "banking/Cheques.h"
#include "banking/Marcas.h"
#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/Relatorios.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using banking::Recebiveis;
namespace cheques = banking::cheques;

namespace cheque_cons_tela {

// A yellow read-only field. Tab skips it because it takes focus by click alone, and eventFilter
// passes that focus on to the list.
QLineEdit* total(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setStyleSheet(QStringLiteral("background: rgb(255,255,0)"));
    e->setMaximumWidth(110);
    return e;
}

// The button opens its menu at once and has no action of its own. Items become actions in the
// order given, and the constructor finds the filter actions by that position.
QToolButton* menuBotao(QWidget* pai, const QString& legenda, const QStringList& itens)
{
    auto* b = new QToolButton(pai);
    b->setText(legenda);
    b->setPopupMode(QToolButton::InstantPopup);
    auto* m = new QMenu(b);
    for (const QString& i : itens)
        m->addAction(i);
    b->setMenu(m);
    return b;
}

// Uses the same day/month/year format as the dates written into the labels of the details panel.
QDateEdit* campoData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// tamanho limits what can be typed, in characters.
QLineEdit* campoTexto(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    return e;
}

} // namespace cheque_cons_tela

using banking::aviso;
using namespace cheque_cons_tela;

// Builds the whole window first and connects it afterwards, since the connections and the prepare
// calls at the end use widgets created on the way. No cheque is read here; the first query waits
// for FormShow or a search.
T_frmChequeCons::T_frmChequeCons(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    lblHeader = rotuloTitulo(QStringLiteral("Manutenção de Cheques a receber."), this);
    raiz->addWidget(lblHeader);

    auto* topo = new QHBoxLayout;
    auto* rapida = new QGroupBox(QStringLiteral("Pesquisa rápida"), this);
    auto* lr = new QHBoxLayout(rapida);
    txtCheque = campoTexto(rapida, "txtCheque", 10);
    ui::campoNumerico(txtCheque, ui::TipoNumero::Inteiro);
    txtbanco = new QComboBox(rapida);
    txtbanco->setObjectName(QStringLiteral("txtbanco"));
    // Editable, so a bank can be typed without being in the list; the names are loaded by
    // preencherBancos when the field gets focus.
    txtbanco->setEditable(true);
    txtcpfch = campoTexto(rapida, "txtcpfch", 18);
    BitBtn2 = new QPushButton(QStringLiteral("&OK"), rapida);
    lr->addWidget(new QLabel(QStringLiteral("Cheque:"), rapida));
    lr->addWidget(txtCheque);
    lr->addWidget(new QLabel(QStringLiteral("Banco:"), rapida));
    lr->addWidget(txtbanco);
    lr->addWidget(new QLabel(QStringLiteral("CPF/CNPJ:"), rapida));
    lr->addWidget(txtcpfch);
    lr->addWidget(BitBtn2);
    topo->addWidget(rapida);
    topo->addWidget(new QLabel(QStringLiteral("Filial :"), this));
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setMinimumWidth(160);
    topo->addWidget(cboFilial);
    topo->addStretch();
    btMarca = new QPushButton(QStringLiteral("Marcar cheque"), this);
    btMarcaTodos = new QPushButton(QStringLiteral("Marcar todos"), this);
    btDesmarcaTodos = new QPushButton(QStringLiteral("Desmarca Todos"), this);
    for (QPushButton* b : {btMarca, btMarcaTodos, btDesmarcaTodos})
        topo->addWidget(b);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The model holds the rows behind lista(); each new listing replaces its data set while the
    // grid keeps the same model.
    modelo_ = new DataSetModel(this);
    modelo_->setColumns(banking::colunasCheques());
    banking::prepararGrade(DBGrid1, modelo_);
    raiz->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    txtTotal = total(this, "txtTotal");
    txtQtd = total(this, "txtQtd");
    TotalCheque = total(this, "TotalCheque");
    txtTotalMarcados = total(this, "txtTotalMarcados");
    txtdescontos = total(this, "txtdescontos");
    // The array copies the pointers, so the five fields must be created before it.
    const std::pair<const char*, QLineEdit*> rotulos[] = {{"Total Filtro R$:", txtTotal},
                                                          {"Qtd. Total :", txtQtd},
                                                          {"Total a Receber R$:", TotalCheque},
                                                          {"Marcados :", txtTotalMarcados},
                                                          {"Vr.Descontos R$:", txtdescontos}};
    for (const auto& [r, e] : rotulos) {
        totais->addWidget(new QLabel(QString::fromUtf8(r), this));
        totais->addWidget(e);
    }
    totais->addStretch();
    raiz->addLayout(totais);

    // The panels, shown one at a time below the list.
    auto* paineis = new QHBoxLayout;
    pnlFiltro = new QGroupBox(QStringLiteral("Filtrar cheques por período"), this);
    auto* gf = new QGridLayout(pnlFiltro);
    dataI = campoData(pnlFiltro, "dataI");
    dataF = campoData(pnlFiltro, "dataF");
    gf->addWidget(new QLabel(QStringLiteral("Data Inicial :"), pnlFiltro), 0, 0);
    gf->addWidget(dataI, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Data Final  :"), pnlFiltro), 1, 0);
    gf->addWidget(dataF, 1, 1);
    RdVencimento = new QRadioButton(QStringLiteral("Vencimento"), pnlFiltro);
    RdCompra = new QRadioButton(QStringLiteral("Compra"), pnlFiltro);
    RdDeposito = new QRadioButton(QStringLiteral("Data Depósito"), pnlFiltro);
    rdnenhum = new QRadioButton(QStringLiteral("Todas.."), pnlFiltro);
    // The four period buttons share one parent, and Qt keeps one of them checked at a time.
    // ProcurarPeriodo also treats the due date as the case left over.
    RdVencimento->setChecked(true);
    auto* colunas = new QHBoxLayout;
    for (QRadioButton* b : {RdVencimento, RdCompra, RdDeposito, rdnenhum})
        colunas->addWidget(b);
    colunas->addStretch();
    gf->addLayout(colunas, 2, 0, 1, 4);
    txtnome = campoTexto(pnlFiltro, "txtnome", 50);
    ui::campoMaiusculo(txtnome);
    SpeedButton1 = new QPushButton(QStringLiteral("..."), pnlFiltro);
    // The customer code is kept as the label's text and converted to a number by ProcurarPeriodo;
    // btFiltrarClick sets it back to "0".
    lblCod = new QLabel(QStringLiteral("0"), pnlFiltro);
    gf->addWidget(new QLabel(QStringLiteral("Cliente:"), pnlFiltro), 0, 2);
    gf->addWidget(txtnome, 0, 3);
    gf->addWidget(SpeedButton1, 0, 4);
    gf->addWidget(new QLabel(QStringLiteral("Cod:"), pnlFiltro), 0, 5);
    gf->addWidget(lblCod, 0, 6);
    txtnomech = campoTexto(pnlFiltro, "txtnomech", 50);
    gf->addWidget(new QLabel(QStringLiteral("Nome Cheque:"), pnlFiltro), 1, 2);
    gf->addWidget(txtnomech, 1, 3);
    txtcpf = campoTexto(pnlFiltro, "txtcpf", 18);
    gf->addWidget(new QLabel(QStringLiteral("CPF/CNPJ:"), pnlFiltro), 3, 0);
    gf->addWidget(txtcpf, 3, 1);
    cboVendedor = new QComboBox(pnlFiltro);
    cboVendedor->setObjectName(QStringLiteral("cboVendedor"));
    cboVendedor->addItem(QStringLiteral("Todos"));
    gf->addWidget(new QLabel(QStringLiteral("Vendedor:"), pnlFiltro), 3, 2);
    gf->addWidget(cboVendedor, 3, 3);
    auto* situacao = new QGroupBox(QStringLiteral("Situação do cheque"), pnlFiltro);
    auto* ls = new QHBoxLayout(situacao);
    // The button ids are the positions 0 to 3 and go straight into Filtro::situacao, so the order
    // of the captions is part of the filter's meaning.
    rdSit = new QButtonGroup(this);
    const char* situacoes[] = {"Todos", "Devolvidos", "Recebidos / Repassados", "A Receber"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(situacoes[i]), situacao);
        rdSit->addButton(b, i);
        ls->addWidget(b);
    }
    ls->addStretch();
    // Id 3, "A Receber", is the situation selected at the start.
    rdSit->button(3)->setChecked(true);
    gf->addWidget(situacao, 4, 0, 1, 5);
    btProcurar = new QPushButton(QStringLiteral("Procurar"), pnlFiltro);
    btCancelarFiltro = new QPushButton(QStringLiteral("Cancelar"), pnlFiltro);
    gf->addWidget(btProcurar, 4, 5);
    gf->addWidget(btCancelarFiltro, 4, 6);
    pnlFiltro->setVisible(false);
    paineis->addWidget(pnlFiltro);

    pnlVisualizar = new QGroupBox(QStringLiteral("Visualização/ Alteração"), this);
    auto* gv = new QGridLayout(pnlVisualizar);
    lblid = new QLabel(pnlVisualizar);
    txtAltNumero = campoTexto(pnlVisualizar, "txtAltNumero", 10);
    lblClienteVis = new QLabel(pnlVisualizar);
    txtAltCpf = campoTexto(pnlVisualizar, "txtAltCpf", 18);
    lblDestinatarioVis = new QLabel(pnlVisualizar);
    lblDataRepasseVis = new QLabel(pnlVisualizar);
    txtAltNomeCheque = campoTexto(pnlVisualizar, "txtAltNomeCheque", 50);
    txtaltCpfCheque = campoTexto(pnlVisualizar, "txtaltCpfCheque", 18);
    cboAltBanco = new QComboBox(pnlVisualizar);
    cboAltBanco->setObjectName(QStringLiteral("cboAltBanco"));
    cboAltBanco->setEditable(true);
    txtAltAgencia = campoTexto(pnlVisualizar, "txtAltAgencia", 8);
    txtAltVencimento = campoData(pnlVisualizar, "txtAltVencimento");
    txtAltValor = campoTexto(pnlVisualizar, "txtAltValor", 15);
    // The value is for display only: btAlterarClick does not collect it.
    txtAltValor->setReadOnly(true);
    lblDocVis = new QLabel(pnlVisualizar);
    const std::pair<const char*, QWidget*> vis[] = {{"Id:", lblid},
                                                    {"Número:", txtAltNumero},
                                                    {"Cliente:", lblClienteVis},
                                                    {"Cpf:", txtAltCpf},
                                                    {"Destinatário:", lblDestinatarioVis},
                                                    {"Data repasse:", lblDataRepasseVis},
                                                    {"Nome:", txtAltNomeCheque},
                                                    {"Cpf do cheque:", txtaltCpfCheque},
                                                    {"Banco:", cboAltBanco},
                                                    {"Agência:", txtAltAgencia},
                                                    {"Vencimento:", txtAltVencimento},
                                                    {"Valor:", txtAltValor},
                                                    {"Documento:", lblDocVis}};
    // Three label and field pairs to a row. Index 7, for example, goes to row 2 with its label in
    // column 2 and its field in column 3. The thirteen entries fill rows 0 to 4, which leaves row
    // 5 to the buttons; more than fifteen would reach them.
    int i = 0;
    for (const auto& [r, w] : vis) {
        gv->addWidget(new QLabel(QString::fromUtf8(r), pnlVisualizar), i / 3, (i % 3) * 2);
        gv->addWidget(w, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), pnlVisualizar);
    btOkVis = new QPushButton(QStringLiteral("Ok"), pnlVisualizar);
    gv->addWidget(btAlterar, 5, 4);
    gv->addWidget(btOkVis, 5, 5);
    pnlVisualizar->setVisible(false);
    paineis->addWidget(pnlVisualizar);

    pnlProrrogar = new QGroupBox(QStringLiteral("Prorrogar vencimento do cheque"), this);
    auto* lp = new QHBoxLayout(pnlProrrogar);
    vencpro = campoData(pnlProrrogar, "vencpro");
    btConfirmaProrrogar = new QPushButton(QStringLiteral("&Confirmar"), pnlProrrogar);
    btCancelaProrrogar = new QPushButton(QStringLiteral("&Cancelar"), pnlProrrogar);
    lp->addWidget(new QLabel(QStringLiteral("Bom para: "), pnlProrrogar));
    lp->addWidget(vencpro);
    lp->addWidget(btConfirmaProrrogar);
    lp->addWidget(btCancelaProrrogar);
    pnlProrrogar->setVisible(false);
    paineis->addWidget(pnlProrrogar);
    paineis->addStretch();
    raiz->addLayout(paineis);

    pnlBarra = new QWidget(this);
    auto* lb = new QHBoxLayout(pnlBarra);
    lb->setContentsMargins(0, 0, 0, 0);
    btFiltrar = menuBotao(pnlBarra, QStringLiteral("&Filtrar"),
                          {QStringLiteral("&Filtrar"), QStringLiteral("Filtrar &Marcados"),
                           QStringLiteral("Exibir todos não recebidos até hoje"),
                           QStringLiteral("Cheques com data futura a receber")});
    // Deposit, pass-on, return, discount and the batch lists come with their own roads.
    rxdevolver = menuBotao(pnlBarra, QStringLiteral("De&volver"),
                           {QStringLiteral("De&volver (Cheque devolvido da compensação)"),
                            QStringLiteral("&Consultar devolvidos"), QStringLiteral("Devolver os &Produtos")});
    rxrepassar = menuBotao(pnlBarra, QStringLiteral("Re&passar"),
                           {QStringLiteral("Re&passar"), QStringLiteral("Consultar repassados")});
    rxdepositar = menuBotao(pnlBarra, QStringLiteral("&Depositar"),
                            {QStringLiteral("Depositar selecionados"), QStringLiteral("Consultar depositados")});
    btdescontar = menuBotao(pnlBarra, QStringLiteral("Descon&tar"),
                            {QStringLiteral("Apenas o cheque selecionado"), QStringLiteral("Todos os marcados")});
    // These four menus start disabled.
    for (QToolButton* b : {rxdevolver, rxrepassar, rxdepositar, btdescontar})
        b->setEnabled(false);
    BitBtn3 = new QPushButton(QStringLiteral("Prorrogar venc."), pnlBarra);
    btVerItens = new QPushButton(QStringLiteral("Ver &Itens"), pnlBarra);
    btVisualizar = new QPushButton(QStringLiteral("&Visualizar"), pnlBarra);
    btImprimir = new QPushButton(QStringLiteral("Im&primir"), pnlBarra);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), pnlBarra);
    lb->addWidget(btFiltrar);
    for (QToolButton* b : {rxdevolver, rxrepassar, rxdepositar, btdescontar})
        lb->addWidget(b);
    for (QPushButton* b : {BitBtn3, btVerItens, btVisualizar, btImprimir})
        lb->addWidget(b);
    lb->addStretch();
    nrdevolucao = campoTexto(pnlBarra, "nrdevolucao", 10);
    // Created hidden, and their texts start empty.
    nrdevolucao->setVisible(false);
    txtvlrdv = campoTexto(pnlBarra, "txtvlrdv", 15);
    txtvlrdv->setVisible(false);
    lb->addWidget(btFechar);
    raiz->addWidget(pnlBarra);

    // The indexes follow the order of the captions given to menuBotao for btFiltrar; moving a
    // caption there means moving its connection here.
    const QList<QAction*> filtros = btFiltrar->menu()->actions();
    connect(filtros[0], &QAction::triggered, this, &T_frmChequeCons::btFiltrarClick);
    connect(filtros[1], &QAction::triggered, this, &T_frmChequeCons::FiltrarMarcados);
    connect(filtros[2], &QAction::triggered, this, [this] {
        // Exibir lets database errors through, and this menu item answers them with a fixed text
        // of its own.
        try {
            Exibir();
        } catch (const DbError&) {
            aviso(QStringLiteral("Erro ao exibir todos os cheques."), u'E');
        }
    });
    connect(filtros[3], &QAction::triggered, this, &T_frmChequeCons::ChequesFuturos);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmChequeCons::BitBtn2Click);
    connect(btMarca, &QPushButton::clicked, this, &T_frmChequeCons::btMarcaClick);
    connect(btMarcaTodos, &QPushButton::clicked, this, &T_frmChequeCons::btMarcaTodosClick);
    connect(btDesmarcaTodos, &QPushButton::clicked, this, &T_frmChequeCons::btDesmarcaTodosClick);
    connect(btVisualizar, &QPushButton::clicked, this, &T_frmChequeCons::btVisualizarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmChequeCons::btAlterarClick);
    // Closes the details without saving anything and gives back the bar that btVisualizarClick had
    // disabled.
    connect(btOkVis, &QPushButton::clicked, this, [this] {
        pnlVisualizar->setVisible(false);
        habilitarBarra(true);
    });
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmChequeCons::BitBtn3Click);
    connect(btConfirmaProrrogar, &QPushButton::clicked, this, &T_frmChequeCons::btConfirmaProrrogarClick);
    connect(btCancelaProrrogar, &QPushButton::clicked, this, [this] { pnlProrrogar->setVisible(false); });
    connect(btImprimir, &QPushButton::clicked, this, &T_frmChequeCons::btImprimirClick);
    // Closes the three connections before ending the dialog with the rejected result.
    connect(btFechar, &QPushButton::clicked, this, [this] {
        _dm6().ConnecDm6.close();
        _dm4().ConnecDm4.close();
        _dm().ConnecDm.close();
        reject();
    });
    connect(btProcurar, &QPushButton::clicked, this, &T_frmChequeCons::btProcurarClick);
    // Undoes the locking done by btFiltrarClick and leaves the listing as it was.
    connect(btCancelarFiltro, &QPushButton::clicked, this, [this] {
        pnlFiltro->setVisible(false);
        DBGrid1->setEnabled(true);
        habilitarBarra(true);
    });
    // activated fires for a choice made by the operator, not for setCurrentIndex, so refilling the
    // combo in preencherFiliais does not reload the list.
    connect(cboFilial, &QComboBox::activated, this, [this] { ui::comErroMostrado([this] { Exibir(); }); });
    // A customer name switches the search to "Todas..", which becomes ColunaPeriodo::Nenhuma, so
    // no date column is chosen unless the operator picks one again.
    connect(txtnome, &QLineEdit::editingFinished, this, [this] {
        if (!txtnome->text().trimmed().isEmpty())
            rdnenhum->setChecked(true);
    });
    // The selection follows the typing as soon as a listed number equals the text; the database is
    // not asked until OK is pressed.
    connect(txtCheque, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty())
            posicionarNoNumero(t.trimmed());
    });
    // The combo starts with the session's branch alone, enough for the first listing; the others
    // are read when it gets focus.
    cboFilial->addItem(glb_filial);
    cboFilial->setCurrentIndex(0);
    txtTotalMarcados->setText(QStringLiteral("0.00"));
    // The three calls receive the panel row, so they come after it is built.
    prepararDeposito(paineis);
    prepararRepasse(paineis);
    prepararDevolucoes(paineis);
    ligarPortas();
}

// The rows now in the model. A reload replaces them, so read what you need, such as the id, before
// calling recarregar and do not keep row numbers across it.
const DataSet& T_frmChequeCons::lista() const
{
    return modelo_->dataSet();
}

// Gives -1 for an empty list, which callers must test before reading a field. When the grid has no
// valid current row it falls back to row 0, so a filled list always gives a usable row.
int T_frmChequeCons::linhaAtual() const
{
    if (lista().isEmpty())
        return -1;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < lista().recordCount() ? i.row() : 0;
}

// Disabling the bar disables each button inside it, "&Fechar" included, so whoever passes false
// needs a way back to true.
void T_frmChequeCons::habilitarBarra(bool sim)
{
    pnlBarra->setEnabled(sim);
}

// Keeps the query for later reloads and runs it now. The function is called long after this
// returns, so it must hold its criteria by value. The total and count fields are left to the
// caller.
void T_frmChequeCons::mostrarListagem(std::function<DataSet()> consulta)
{
    consulta_ = std::move(consulta);
    recarregar();
}

// Remembers the selected cheque by id, since its row may change, then runs the stored query again.
// If the query throws, setDataSet is not reached and the old rows stay. Without a stored query the
// list becomes empty.
void T_frmChequeCons::recarregar()
{
    const int r = linhaAtual();
    const qint64 id = r >= 0 ? lista().field(r, QStringLiteral("id")).asInteger() : 0;
    modelo_->setDataSet(consulta_ ? consulta_() : DataSet());
    posicionarNoId(id);
}

// Selects row 0 when the id is not in the list; callers pass 0 to ask for the first row after a
// new search. An empty list has nothing to select.
void T_frmChequeCons::posicionarNoId(qint64 id)
{
    int linha = 0;
    for (int i = 0; i < lista().recordCount(); ++i)
        if (lista().field(i, QStringLiteral("id")).asInteger() == id)
            linha = i;
    if (!lista().isEmpty())
        DBGrid1->setCurrentIndex(modelo_->index(linha, 0));
}

// Selects the first cheque with exactly this number and leaves the selection alone when there is
// none. The comparison is of text, so "123" does not find "000123".
void T_frmChequeCons::posicionarNoNumero(const QString& numero)
{
    for (int i = 0; i < lista().recordCount(); ++i)
        if (lista().field(i, QStringLiteral("cheque")).asString() == numero) {
            DBGrid1->setCurrentIndex(modelo_->index(i, 0));
            return;
        }
}

// Reads the totals of this workstation's marks from the database instead of adding up the rows, so
// marked cheques outside the current listing are not lost from the sum by filtering.
void T_frmChequeCons::atualizarMarcados()
{
    const banking::TotaisMarcados t = banking::totaisMarcados(_dm6().ConnecDm6, Recebiveis::Cheques, glb_ip);
    TotalMarcados = t.valor;
    txtTotalMarcados->setText(TotalMarcados.format(u"##0.00"));
    txtdescontos->setText(t.segundo.format(u"##0.00"));
}

// The marked totals are read in both cases, because a prepared listing skips Exibir, which would
// otherwise have done it.
void T_frmChequeCons::FormShow()
{
    lblHeader->setText(QStringLiteral("Manutenção de Cheques ") + TipoRel);
    ui::comErroMostrado([this] {
        // A listing a caller loaded before showing the form (a customer's cheques) stays.
        if (!listagemPreparada_)
            Exibir();
        atualizarMarcados();
    });
    DBGrid1->setFocus();
}

// Returns the form to its default listing and forgets the customer and period used for the report
// heading. Errors go to the caller, so each call needs its own guard.
void T_frmChequeCons::Exibir()
{
    TipoRel = QStringLiteral("a receber.");
    lblHeader->setText(QStringLiteral("Manutenção de Cheques ") + TipoRel);
    CpfCli.clear();
    dataIni.clear();
    DataFin.clear();
    Connection& c = _dm6().ConnecDm6;
    // Only this workstation's marks are cleared: another workstation's selection stays its own.
    banking::limparMarcas(c, Recebiveis::Cheques, glb_ip);
    const QString filial = cboFilial->currentText();
    const cheques::Listagem l = cheques::padrao(c, filial);
    // The branch is captured by value, so a reload repeats this listing even if the combo has
    // changed since. The connection is fetched anew on each run.
    consulta_ = [filial] { return cheques::padrao(_dm6().ConnecDm6, filial).linhas; };
    // The rows are set directly because the query has already run for its totals; recarregar would
    // run it a second time.
    modelo_->setDataSet(l.linhas);
    posicionarNoId(0);
    txtTotal->setText(l.total.format(u"##0.00"));
    // Filled to five digits: 42 shows as "00042". Longer counts are shown whole.
    txtQtd->setText(QString::number(l.quantidade).rightJustified(5, QLatin1Char('0')));
    // This amount comes from a query of its own and depends on the branch; the other searches do
    // not update it.
    TotalCheque->setText(cheques::totalReceber(c, filial).format(u"##0.00"));
    atualizarMarcados();
}

// The grid and the bar stay locked while the filter is open; btProcurarClick or the panel's cancel
// button releases them.
void T_frmChequeCons::btFiltrarClick()
{
    DBGrid1->setEnabled(false);
    habilitarBarra(false);
    // Guarded on its own, ahead of the steps that open the panel.
    ui::comErroMostrado([this] { preencherVendedores(); });
    lblCod->setText(QStringLiteral("0"));
    // Both ends of the period start at the program's date, so an unchanged filter covers that
    // single day.
    dataI->setDate(glb_data);
    dataF->setDate(glb_data);
    pnlFiltro->setVisible(true);
    dataI->setFocus();
}

// Reads the filter fields whether or not the panel is visible, so a caller can fill them and
// search before showing the form. It neither closes the panel nor catches errors; btProcurarClick
// does that for the operator.
void T_frmChequeCons::ProcurarPeriodo()
{
    TipoRel = QStringLiteral("- todos do período.");
    lblHeader->setText(QStringLiteral("Manutenção de Cheques") + TipoRel);
    cheques::Filtro f;
    f.codigocliente = lblCod->text().toLongLong();
    f.nome = txtnome->text();
    f.coluna = RdCompra->isChecked()     ? cheques::ColunaPeriodo::Compra
               : RdDeposito->isChecked() ? cheques::ColunaPeriodo::Deposito
               : rdnenhum->isChecked()   ? cheques::ColunaPeriodo::Nenhuma
                                         : cheques::ColunaPeriodo::Vencimento;
    f.dataI = dataI->date();
    f.dataF = dataF->date();
    f.situacao = std::max(rdSit->checkedId(), 0);
    f.nomeCheque = txtnomech->text();
    f.cpf = txtcpf->text();
    f.filial = cboFilial->currentText();
    f.vendedor = cboVendedor->currentText();
    const cheques::Listagem l = cheques::periodo(_dm6().ConnecDm6, f);
    // The complete filter is copied, so later edits in the panel do not change what a reload
    // shows.
    consulta_ = [f] { return cheques::periodo(_dm6().ConnecDm6, f).linhas; };
    modelo_->setDataSet(l.linhas);
    posicionarNoId(0);
    txtTotal->setText(l.total.format(u"##0.00"));
    txtQtd->setText(QString::number(l.quantidade).rightJustified(5, QLatin1Char('0')));
    // Called before the form is visible, the search counts as prepared, and FormShow then keeps it
    // instead of loading the default listing.
    if (!isVisible())
        listagemPreparada_ = true;
}

void T_frmChequeCons::btProcurarClick()
{
    CpfCli.clear();
    ui::comErroMostrado([this] {
        ProcurarPeriodo();
        atualizarMarcados();
    });
    // These steps stand outside the guarded block because they release the lock set by
    // btFiltrarClick.
    pnlFiltro->setVisible(false);
    DBGrid1->setEnabled(true);
    habilitarBarra(true);
    DBGrid1->setFocus();
}

// Shows the marked cheques of the chosen branch without touching the marks, unlike Exibir and
// ChequesFuturos, which clear them first.
void T_frmChequeCons::FiltrarMarcados()
{
    const QString filial = cboFilial->currentText();
    ui::comErroMostrado([&] {
        mostrarListagem([filial] { return cheques::marcados(_dm6().ConnecDm6, filial); });
        atualizarMarcados();
    });
    // Copied after atualizarMarcados has refreshed the source field. The count comes from the rows
    // listed, as this query returns no totals.
    txtTotal->setText(txtTotalMarcados->text());
    txtQtd->setText(QString::number(lista().recordCount()).rightJustified(5, QLatin1Char('0')));
}

void T_frmChequeCons::ChequesFuturos()
{
    const QString filial = cboFilial->currentText();
    ui::comErroMostrado([&] {
        // This workstation's marks are cleared before the query, so the new listing starts with
        // none of them.
        banking::limparMarcas(_dm6().ConnecDm6, Recebiveis::Cheques, glb_ip);
        const cheques::Listagem l = cheques::futuros(_dm6().ConnecDm6, filial);
        consulta_ = [filial] { return cheques::futuros(_dm6().ConnecDm6, filial).linhas; };
        modelo_->setDataSet(l.linhas);
        posicionarNoId(0);
        txtTotal->setText(l.total.format(u"##0.00"));
        txtQtd->setText(QString::number(l.quantidade).rightJustified(5, QLatin1Char('0')));
        atualizarMarcados();
    });
}

// Searches by number, bank and CPF/CNPJ together. The total and count fields keep the figures of
// the previous listing.
void T_frmChequeCons::BitBtn2Click()
{
    const QString ch = txtCheque->text().trimmed(), banco = txtbanco->currentText().trimmed(),
                  cpf = txtcpfch->text().trimmed();
    ui::comErroMostrado([&] {
        // The stored query captures the three texts by value: it outlives this method, and reloads
        // must repeat the criteria used now.
        mostrarListagem([ch, banco, cpf] { return cheques::pesquisaRapida(_dm6().ConnecDm6, ch, banco, cpf); });
    });
}

// Acts on linhaAtual, so with no valid current row it takes the first cheque. F2 arrives here too,
// through eventFilter.
void T_frmChequeCons::btMarcaClick()
{
    const int r = linhaAtual();
    if (r < 0) {
        aviso(QStringLiteral("Nenhum cheque selecionado."), u'C');
        return;
    }
    // The id is read before the reload replaces the rows.
    const qint64 id = lista().field(r, QStringLiteral("id")).asInteger();
    ui::comErroMostrado([&] {
        Connection& c = _dm6().ConnecDm6;
        banking::alternarMarcaPerguntando(c, Recebiveis::Cheques, id);
        recarregar();
        atualizarMarcados();
    });
}

// Passes the rows now listed, so the current filter decides which cheques are offered for marking.
void T_frmChequeCons::btMarcaTodosClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhum cheque lançado !"), u'E');
        return;
    }
    ui::comErroMostrado([&] {
        Connection& c = _dm6().ConnecDm6;
        const int n =
            banking::marcarTodosPerguntando(c, Recebiveis::Cheques, lista(),
                                            QStringLiteral(" cheque(s) da lista estão marcados por outras estações.\r"
                                                           "Deseja marcá-los para esta estação ?"));
        recarregar();
        atualizarMarcados();
        // On a hidden form there is no message, and the listing is flagged as prepared. Without
        // the flag FormShow would call Exibir, which clears the marks just made.
        if (isVisible())
            aviso(QString::number(n) + QStringLiteral(" cheques marcados"), u'I');
        else
            listagemPreparada_ = true;
    });
}

void T_frmChequeCons::btDesmarcaTodosClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhum cheque lançado!"), u'E');
        return;
    }
    ui::comErroMostrado([&] {
        // Limited twice: to the marks of this workstation and to the ids in the list. Marks on
        // cheques outside the list stay.
        banking::desmarcarTodos(_dm6().ConnecDm6, Recebiveis::Cheques, glb_ip, banking::idsDaLista(lista()));
        // Counted before the reload, which may return fewer rows: a listing of marked cheques can
        // lose those just unmarked.
        const int n = lista().recordCount();
        recarregar();
        atualizarMarcados();
        aviso(QString::number(n) + QStringLiteral(" cheques repassados"), u'I');
    });
}

// Puts the text back after the refill, since clear would otherwise lose what the operator had
// typed. The query runs before the clear, so an error leaves the old items in place.
void T_frmChequeCons::preencherBancos(QComboBox* combo)
{
    const QString atual = combo->currentText();
    const DataSet d = _dm3().ConnecDm3.select(QStringLiteral("select descricao from bancos order by codigo"));
    combo->clear();
    for (int i = 0; i < d.recordCount(); ++i)
        combo->addItem(d.field(i, QStringLiteral("descricao")).asString());
    combo->setEditText(atual);
}

// Fills the details panel from the current row and shows it last, so a failure while reading a
// field gives a message and leaves the panel and the bar as they were.
void T_frmChequeCons::btVisualizarClick()
{
    const int r = linhaAtual();
    if (r < 0) {
        aviso(QStringLiteral("Nenhum cheque selecionado."), u'C');
        return;
    }
    try {
        const DataSet& d = lista();
        auto txt = [&](const char* n) { return d.field(r, QString::fromLatin1(n)).asString(); };
        // Whether the cheque may be changed is decided from its row and the operator's right; when
        // it may not, the panel still opens for reading.
        btAlterar->setEnabled(cheques::alteravel(d, r, acesso::temDireito(QStringLiteral("vendaaltvenc"))));
        lblid->setText(txt("id"));
        txtAltNumero->setText(txt("cheque"));
        lblClienteVis->setText(txt("cliente"));
        txtAltCpf->setText(txt("cpf"));
        lblDestinatarioVis->setText(txt("destinatario"));
        // An invalid date formats as empty text, so the label stays blank.
        lblDataRepasseVis->setText(
            d.field(r, QStringLiteral("datarepasse")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        txtAltNomeCheque->setText(txt("nomecheque"));
        txtaltCpfCheque->setText(txt("cpfcheque"));
        // The refill restores the text already in the combo, which may belong to the cheque seen
        // before, so this cheque's bank is set after it.
        preencherBancos(cboAltBanco);
        cboAltBanco->setEditText(txt("banco"));
        txtAltAgencia->setText(txt("agencia"));
        txtAltVencimento->setDate(d.field(r, QStringLiteral("vencimento")).asDate());
        txtAltValor->setText(d.field(r, QStringLiteral("valor")).asCurrency().format(u"##0.00"));
        lblDocVis->setText(txt("documento"));
    } catch (const std::exception&) {
        aviso(QStringLiteral("ERRO. Impossível visualizar cheque."), u'E');
        return;
    }
    // The bar stays disabled until Ok or a successful change; the extension panel is closed
    // because one panel is shown at a time.
    habilitarBarra(false);
    pnlProrrogar->setVisible(false);
    pnlVisualizar->setVisible(true);
    txtAltNumero->setFocus();
}

// Saves the details in a fixed order: collect, check, write, then reload. Until the write succeeds
// the panel stays open with the operator's text, ready for correction.
void T_frmChequeCons::btAlterarClick()
{
    cheques::Alteracao a;
    // The id comes from the panel and not from the grid, so moving the selection meanwhile does
    // not send the change to another cheque.
    a.id = lblid->text().toLongLong();
    a.cheque = txtAltNumero->text();
    a.cpf = txtAltCpf->text();
    a.nomecheque = txtAltNomeCheque->text();
    a.cpfcheque = txtaltCpfCheque->text();
    a.banco = cboAltBanco->currentText();
    a.agencia = txtAltAgencia->text();
    a.vencimento = txtAltVencimento->date();
    const cheques::RecusaAlteracao recusa = cheques::verificar(a);
    // The focus goes to the field at fault: number or bank for their own refusals, the agency for
    // the remaining ones.
    if (recusa != cheques::RecusaAlteracao::Nenhuma) {
        aviso(cheques::mensagem(recusa), u'E');
        (recusa == cheques::RecusaAlteracao::Numero  ? static_cast<QWidget*>(txtAltNumero)
         : recusa == cheques::RecusaAlteracao::Banco ? static_cast<QWidget*>(cboAltBanco)
                                                     : static_cast<QWidget*>(txtAltAgencia))
            ->setFocus();
        return;
    }
    try {
        cheques::alterar(_dm6().ConnecDm6, sessaoAtual(), a);
    } catch (const DbError& e) {
        aviso(QStringLiteral("Erro ao tentar alterar :\n\r") + db::textoAoOperador(e), u'C');
        return;
    }
    aviso(QStringLiteral("Alterado com sucesso !"), u'I');
    // Guarded apart from the write: by now the change is stored, and an error here concerns the
    // refreshing of the list alone.
    ui::comErroMostrado([this] { recarregar(); });
    pnlVisualizar->setVisible(false);
    habilitarBarra(true);
}

// Opens the extension panel with the cheque's present due date as the starting value. The bar
// stays enabled, unlike with the details panel.
void T_frmChequeCons::BitBtn3Click()
{
    const int r = linhaAtual();
    if (r < 0) {
        aviso(QStringLiteral("Nenhum cheque selecionado."), u'C');
        return;
    }
    vencpro->setDate(lista().field(r, QStringLiteral("vencimento")).asDate());
    pnlVisualizar->setVisible(false);
    pnlProrrogar->setVisible(true);
    vencpro->setFocus();
}

// Three conditions come before the write: a current row, the right or a release, and the
// confirmation. Refusing either of the last two leaves the panel open with the date typed.
void T_frmChequeCons::btConfirmaProrrogarClick()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    // Set before the rights check so that, when the operator holds the right and no release is
    // requested, prorrogar receives the operator as the one who authorised.
    glb_operadorLiberacao = glb_operador;
    // The release is requested only when the right is missing, as the second test is not evaluated
    // otherwise.
    if (!acesso::temDireito(QStringLiteral("rotcheques")) &&
        !acesso::pedirLiberacao(QStringLiteral("rotcheques"), QStringLiteral("Prorrogar vencimento do cheque")))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma a alteração do vencimento ?"), u'Q', {mbSim, mbNao}))
        return;
    const qint64 id = lista().field(r, QStringLiteral("id")).asInteger();
    ui::comErroMostrado([&] {
        cheques::prorrogar(_dm6().ConnecDm6, id, vencpro->date(), glb_operadorLiberacao);
        recarregar();
        posicionarNoId(id);
    });
    pnlProrrogar->setVisible(false);
}

// Prints the rows already in the list without a new query, so the report matches the screen. The
// heading comes from the values the last search left in the form.
void T_frmChequeCons::btImprimirClick()
{
    banking::DadosRelatorioCheques d;
    // The answer decides whether the responsible customer's name is printed; the report follows
    // with either answer.
    d.clienteResponsavel = T_frmMensagens::Mensagem(QStringLiteral("Imprimir nome do cliente responsável no cheque?"),
                                                    u'Q', {mbSim, mbNao});
    d.tipoRel = TipoRel;
    d.cpfCli = CpfCli;
    d.dataIni = dataIni;
    d.dataFin = DataFin;
    d.quantidade = txtQtd->text();
    // The total is read back from the field on screen and not summed again, so the field must hold
    // a number in the format Currency::fromString reads.
    d.total = Currency::fromString(txtTotal->text());
    const banking::CabecalhoRelatorio c = banking::cabecalhoDaSessao();
    const report::TextReport rel = banking::relatorioCheques(lista(), c, d);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o);
}

// Reached with F3. An empty list is passed over in silence, since the key can be pressed at any
// time.
void T_frmChequeCons::mostrarObservacao()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    banking::mostrarHistorico(this, lista().field(r, QStringLiteral("observacao")).asString());
}

// Reloads the branches and tries to keep the current choice. Items have the form code, space,
// description.
void T_frmChequeCons::preencherFiliais()
{
    const QString atual = cboFilial->currentText();
    const DataSet d = _dm().ConnecDm.select(QStringLiteral("SELECT * from filiais order by codigofilial"));
    cboFilial->clear();
    cboFilial->addItem(QStringLiteral("Todas"));
    for (int i = 0; i < d.recordCount(); ++i)
        cboFilial->addItem(d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                           d.field(i, QStringLiteral("descricao")).asString());
    // The first five characters are compared, because the initial item may be a bare code while
    // the new ones carry a description. "Todas" has exactly five letters and so matches itself; a
    // branch no longer listed leaves the first item selected.
    for (int i = 0; i < cboFilial->count(); ++i)
        if (cboFilial->itemText(i).left(5) == atual.left(5))
            cboFilial->setCurrentIndex(i);
}

void T_frmChequeCons::preencherVendedores()
{
    const DataSet d = _dm().ConnecDm.select(
        QStringLiteral("select codigo, nome from vendedores where codigofilial = :f and ativo = 'S'"
                       " order by codigo"),
        {{QStringLiteral("f"), cboFilial->currentText().left(5)}});
    cboVendedor->clear();
    cboVendedor->addItem(QStringLiteral("Todos"));
    for (int i = 0; i < d.recordCount(); ++i)
        cboVendedor->addItem(d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                             d.field(i, QStringLiteral("nome")).asString());
    cboVendedor->setCurrentIndex(0);
}

// Handles the shortcuts and the filling of lists on focus for the widgets it watches. Returning
// true consumes a key; focus events are acted on and still passed to the base class.
bool T_frmChequeCons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // While btMarca is disabled F2 is not consumed and goes on to the base class.
        if (k == Qt::Key_F2 && btMarca->isEnabled()) {
            btMarcaClick();
            return true;
        }
        if (k == Qt::Key_F3) {
            mostrarObservacao();
            return true;
        }
    }
    // The lists are read again on each accepted entry, so branches, sellers and banks added
    // meanwhile appear without reopening the form.
    if (event->type() == QEvent::FocusIn && focoEntreCampos(event)) {
        if (watched == cboFilial)
            ui::comErroMostrado([this] { preencherFiliais(); });
        else if (watched == cboVendedor)
            ui::comErroMostrado([this] { preencherVendedores(); });
        else if (watched == txtbanco || watched == cboAltBanco)
            ui::comErroMostrado([&] { preencherBancos(static_cast<QComboBox*>(watched)); });
        else if (watched == txtTotal || watched == txtQtd || watched == TotalCheque || watched == txtTotalMarcados ||
                 watched == txtdescontos)
            DBGrid1->setFocus();
    }
    return ui::Form::eventFilter(watched, event);
}
