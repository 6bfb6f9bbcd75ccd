/*
 * Lists card receivables, lets the user mark them, change their brand and print them. Searches and
 * filters return a listing that mostrar puts in modelo_, together with consulta_, a function that
 * repeats the same query. Marks and brand changes are made in the database by row id, after which
 * recarregar runs consulta_ again and atualizarMarcados reads the marked totals for this station,
 * identified by glb_ip. total_ and quantidade_ hold the figures of the last search for the printed
 * report. With DevRecebimento set, the screen works for a receipt: FormShow keeps the existing
 * marks and searches are given DocsRecebimento.
 */
#include "banking/screens/T_frmMovCartoes.h"

#include "banking/Marcas.h"
#include "banking/MovCartoes.h"
#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/Relatorios.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using banking::Recebiveis;
namespace cartoes = banking::cartoes;

namespace mov_cartoes_tela {

} // namespace mov_cartoes_tela

using banking::aviso;
using namespace mov_cartoes_tela;

T_frmMovCartoes::T_frmMovCartoes(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Movimentação: Cartões, Financeiras, Tickets"), this));

    Panel2 = new QWidget(this);
    auto* lp = new QHBoxLayout(Panel2);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* rapida = new QGroupBox(QStringLiteral("Pesquisa rápida"), Panel2);
    auto* lr = new QHBoxLayout(rapida);
    lr->addWidget(new QLabel(QStringLiteral("Número:"), rapida));
    txtCartao = new QLineEdit(rapida);
    txtCartao->setObjectName(QStringLiteral("txtCartao"));
    txtCartao->setMaxLength(50);
    lr->addWidget(txtCartao);
    auto* opcao = new QGroupBox(QStringLiteral("Opção seleção"), rapida);
    auto* lo = new QHBoxLayout(opcao);
    Optseleciona = new QButtonGroup(this);
    const char* opcoes[] = {"Cartão", "Documento", "Nome"};
    // The loop index becomes the button id, which btselecionaClick casts to cartoes::Opcao and
    // eventFilter compares with 2 for the name search. Reordering these labels would change both.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(opcoes[i]), opcao);
        Optseleciona->addButton(b, i);
        lo->addWidget(b);
    }
    lo->addStretch();
    Optseleciona->button(0)->setChecked(true);
    lr->addWidget(opcao);
    btseleciona = new QPushButton(QStringLiteral("&Seleciona"), rapida);
    chkdepositado = new QCheckBox(QStringLiteral("Não depositados"), rapida);
    chkdepositado->setChecked(true);
    chkBuscaAut = new QCheckBox(QStringLiteral("&Busca automática"), rapida);
    lr->addWidget(btseleciona);
    lr->addWidget(chkdepositado);
    lr->addWidget(chkBuscaAut);
    lp->addWidget(rapida, 1);
    btMarca = new QPushButton(QStringLiteral("Marcar cartão"), Panel2);
    btMarcaTodos = new QPushButton(QStringLiteral("Marcar todos"), Panel2);
    btDesmarcaTodos = new QPushButton(QStringLiteral("Desmarca Todos"), Panel2);
    for (QPushButton* b : {btMarca, btMarcaTodos, btDesmarcaTodos})
        lp->addWidget(b);
    ProgressBar1 = new QProgressBar(Panel2);
    ProgressBar1->setVisible(false);
    lp->addWidget(ProgressBar1);
    raiz->addWidget(Panel2);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns(banking::colunasCartoes());
    banking::prepararGrade(DBGrid1, modelo_);
    raiz->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    lbltotalmarcados = new QLabel(QStringLiteral("0.00"), this);
    lblTotal = new QLabel(QStringLiteral("0.00"), this);
    totais->addWidget(new QLabel(QStringLiteral("Total Marcado:"), this));
    totais->addWidget(lbltotalmarcados);
    totais->addSpacing(30);
    totais->addWidget(new QLabel(QStringLiteral("Total a receber :"), this));
    totais->addWidget(lblTotal);
    totais->addStretch();
    raiz->addLayout(totais);

    auto* baixo = new QHBoxLayout;
    PageControl1 = new QTabWidget(this);
    auto* filtro = new QWidget(PageControl1);
    auto* lf = new QHBoxLayout(filtro);
    auto* opcoesFiltro = new QGroupBox(QStringLiteral("Opções de filtro"), filtro);
    auto* ff = new QFormLayout(opcoesFiltro);
    dataI = new QDateEdit(opcoesFiltro);
    dataF = new QDateEdit(opcoesFiltro);
    for (QDateEdit* d : {dataI, dataF}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    dataI->setObjectName(QStringLiteral("dataI"));
    dataF->setObjectName(QStringLiteral("dataF"));
    ff->addRow(QStringLiteral("Data Inicial:"), dataI);
    ff->addRow(QStringLiteral("Data Final:"), dataF);
    cboFilial = new QComboBox(opcoesFiltro);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    // This entry stands alone until the combo gets the focus; eventFilter then loads the branches.
    // A filter run before that passes the text Todas.
    cboFilial->addItem(QStringLiteral("Todas"));
    ff->addRow(QStringLiteral("Filial :"), cboFilial);
    cbocartao = new QComboBox(opcoesFiltro);
    cbocartao->setObjectName(QStringLiteral("cbocartao"));
    cbocartao->addItem(QStringLiteral("Todos"));
    ff->addRow(QStringLiteral("Cartão:"), cbocartao);
    lf->addWidget(opcoesFiltro);
    auto* status = new QGroupBox(QStringLiteral("Status"), filtro);
    auto* ls = new QVBoxLayout(status);
    optrecebidos = new QRadioButton(QStringLiteral("Recebidos"), status);
    optreceber = new QRadioButton(QStringLiteral("A Receber"), status);
    optreceber->setChecked(true);
    ls->addWidget(optrecebidos);
    ls->addWidget(optreceber);
    lf->addWidget(status);
    auto* porData = new QGroupBox(QStringLiteral("Listar cartões por data de"), filtro);
    auto* ld = new QVBoxLayout(porData);
    RadioCart = new QButtonGroup(this);
    const char* datas[] = {"Lançamento", "Vencimento", "Data de depósito"};
    // These ids are cast to cartoes::DataFiltro in btConsultaDiaClick, so the order of the labels
    // must follow that enum.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(datas[i]), porData);
        RadioCart->addButton(b, i);
        ld->addWidget(b);
    }
    RadioCart->button(0)->setChecked(true);
    lf->addWidget(porData);
    auto* lc = new QVBoxLayout;
    chkMarcados = new QCheckBox(QStringLiteral("Somente marcados"), filtro);
    btConsultaDia = new QPushButton(QStringLiteral("&Filtrar"), filtro);
    lc->addWidget(chkMarcados);
    lc->addWidget(btConsultaDia);
    lc->addStretch();
    lf->addLayout(lc);
    PageControl1->addTab(filtro, QStringLiteral("Filtragem de documentos"));
    baixo->addWidget(PageControl1, 1);

    pnlAltBandeira = new QGroupBox(QStringLiteral("Alteração de bandeira"), this);
    auto* fb = new QFormLayout(pnlAltBandeira);
    Label13 = new QLabel(pnlAltBandeira);
    fb->addRow(QStringLiteral("Cartão Atual :"), Label13);
    ComboCartao = new QComboBox(pnlAltBandeira);
    ComboCartao->setObjectName(QStringLiteral("ComboCartao"));
    fb->addRow(QStringLiteral("Tipo Cartão:"), ComboCartao);
    btCancelaAltBandeira = new QPushButton(QStringLiteral("&Cancelar"), pnlAltBandeira);
    btAlteraBandeira = new QPushButton(QStringLiteral("&Alterar"), pnlAltBandeira);
    auto* lbb = new QHBoxLayout;
    lbb->addWidget(btCancelaAltBandeira);
    lbb->addWidget(btAlteraBandeira);
    fb->addRow(lbb);
    // Hidden until BitBtn3Click opens it for the current row; btCancelaAltBandeiraClick hides it
    // again.
    pnlAltBandeira->setVisible(false);
    baixo->addWidget(pnlAltBandeira);

    auto* controles = new QGroupBox(QStringLiteral("Controles"), this);
    auto* lcont = new QVBoxLayout(controles);
    rxdepositar = new QToolButton(controles);
    rxdepositar->setText(QStringLiteral("&Movimentação"));
    rxdepositar->setPopupMode(QToolButton::InstantPopup);
    auto* PopDep = new QMenu(rxdepositar);
    PopDep->addAction(QStringLiteral("Depósitar "));
    PopDep->addAction(QStringLiteral("Consultar depósitos"));
    PopDep->addAction(QStringLiteral("&Estornar (Devolução dos produtos)"));
    rxdepositar->setMenu(PopDep);
    btImprimir = new QPushButton(QStringLiteral("Im&primir"), controles);
    BitBtn3 = new QPushButton(QStringLiteral("&Alterar bandeira"), controles);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), controles);
    lcont->addWidget(rxdepositar);
    lcont->addWidget(btImprimir);
    lcont->addWidget(BitBtn3);
    lcont->addWidget(btFechar);
    nrdevolucao = new QLineEdit(controles);
    nrdevolucao->setVisible(false);
    btConfirmarDeposito = new QPushButton(QStringLiteral("Confirmar"), controles);
    btConfirmarDeposito->setVisible(false);
    baixo->addWidget(controles);
    raiz->addLayout(baixo);
    prepararDeposito(baixo, controles);

    connect(btseleciona, &QPushButton::clicked, this, &T_frmMovCartoes::btselecionaClick);
    connect(btConsultaDia, &QPushButton::clicked, this, &T_frmMovCartoes::btConsultaDiaClick);
    connect(btMarca, &QPushButton::clicked, this, &T_frmMovCartoes::btMarcaClick);
    // A double click also makes its row the current one, so btMarcaClick finds the right row
    // through linhaAtual without needing the index.
    connect(DBGrid1, &QTableView::doubleClicked, this, &T_frmMovCartoes::btMarcaClick);
    connect(btMarcaTodos, &QPushButton::clicked, this, &T_frmMovCartoes::btMarcaTodosClick);
    connect(btDesmarcaTodos, &QPushButton::clicked, this, &T_frmMovCartoes::btDesmarcaTodosClick);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmMovCartoes::BitBtn3Click);
    connect(btAlteraBandeira, &QPushButton::clicked, this, &T_frmMovCartoes::btAlteraBandeiraClick);
    connect(btCancelaAltBandeira, &QPushButton::clicked, this, &T_frmMovCartoes::btCancelaAltBandeiraClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmMovCartoes::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked reports user clicks, so checking the first button in code above does not move the
    // focus. Selecting the old text lets the next key replace it.
    connect(Optseleciona, &QButtonGroup::idClicked, this, [this] {
        txtCartao->setFocus();
        txtCartao->selectAll();
    });
    // textEdited fires for typing and not for setText. The automatic search runs first, so the
    // jump below looks through the new rows; without it, the jump works on the rows already
    // listed.
    connect(txtCartao, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (chkBuscaAut->isChecked())
            btselecionaClick();
        if (t.trimmed().isEmpty())
            return;
        // Selects the first row whose whole number equals the trimmed text: typing 12 does not
        // stop at 123. With no match the current row stays.
        for (int i = 0; i < lista().recordCount(); ++i)
            if (lista().field(i, QStringLiteral("numero")).asString() == t.trimmed()) {
                DBGrid1->setCurrentIndex(modelo_->index(i, 0));
                return;
            }
    });
}

// Reads the rows back from the model, so there is no second copy to keep in step with the grid.
const DataSet& T_frmMovCartoes::lista() const
{
    return modelo_->dataSet();
}

// Returns -1 only for an empty list, which callers must test before reading a field. Without a
// valid current row it falls back to the first: with five rows listed and no selection, the result
// is 0.
int T_frmMovCartoes::linhaAtual() const
{
    if (lista().isEmpty())
        return -1;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < lista().recordCount() ? i.row() : 0;
}

// Takes the rows already fetched and, separately, the function that can fetch them again. Callers
// run their query first, so a query that fails leaves the previous listing, totals and consulta_
// in place.
void T_frmMovCartoes::mostrar(std::function<DataSet()> consulta, Currency total, qint64 quantidade,
                              const DataSet& linhas)
{
    consulta_ = std::move(consulta);
    total_ = total;
    quantidade_ = quantidade;
    modelo_->setDataSet(linhas);
    // Makes the first row current, so marking or F3 has a visible target straight after a search.
    if (!linhas.isEmpty())
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
    lblTotal->setText(QStringLiteral("R$") + total.format(u"###,###,##0.00").trimmed());
}

// Fetches the rows again while keeping the user on the same record. It replaces rows only; total_,
// quantidade_ and lblTotal stay as mostrar set them.
void T_frmMovCartoes::recarregar()
{
    const int r = linhaAtual();
    // The id has to be taken before the model changes, because the record may come back at another
    // position: if it moves from row 3 to row 5, row 5 is selected.
    const qint64 id = r >= 0 ? lista().field(r, QStringLiteral("id")).asInteger() : 0;
    // Before the first listing consulta_ is empty, and calling an empty std::function would throw,
    // so an empty DataSet is used instead.
    modelo_->setDataSet(consulta_ ? consulta_() : DataSet());
    for (int i = 0; i < lista().recordCount(); ++i)
        if (lista().field(i, QStringLiteral("id")).asInteger() == id)
            DBGrid1->setCurrentIndex(modelo_->index(i, 0));
}

// Reads the totals of the marked cards from the database instead of adding up the grid, so marked
// rows outside the current listing can count too. comSimbolo affects the label text and not the
// stored values.
void T_frmMovCartoes::atualizarMarcados(bool comSimbolo)
{
    const banking::TotaisMarcados t = banking::totaisMarcados(_dm6().ConnecDm6, Recebiveis::Cartoes, glb_ip);
    TotalMarcados = t.valor;
    TotalTaxaAdm = t.segundo;
    lbltotalmarcados->setText((comSimbolo ? QStringLiteral("R$") : QString()) +
                              TotalMarcados.format(u"###,##0.00").trimmed());
}

void T_frmMovCartoes::FormShow()
{
    // The dates are set before the receipt check, so both ways of opening the screen start with
    // the working date in the filter.
    dataI->setDate(glb_data);
    dataF->setDate(glb_data);
    if (DevRecebimento)
        return; // the receipt's marks and listing stay
    ui::comErroMostrado([this] {
        Connection& c = _dm6().ConnecDm6;
        // Old marks of this station are removed before the listing is read, so the rows and the
        // marked total start from the same state.
        banking::limparMarcas(c, Recebiveis::Cartoes, glb_ip);
        // The local copy is captured by the function below, so a later reload repeats this listing
        // for the same branch even if glb_filial has changed.
        const QString filial = glb_filial;
        const cartoes::Listagem l = cartoes::padrao(c, filial);
        mostrar([filial] { return cartoes::padrao(_dm6().ConnecDm6, filial).linhas; }, l.total, l.quantidade, l.linhas);
        atualizarMarcados();
    });
    // Without this right the button is disabled, and with it the whole menu it opens: deposit,
    // deposit query and reversal.
    if (!acesso::temDireito(QStringLiteral("outcartoes")))
        rxdepositar->setEnabled(false);
    txtCartao->setFocus();
}

// Collects the quick search fields into a Pesquisa and lists the result. It also runs on each edit
// of txtCartao while the automatic search is ticked.
void T_frmMovCartoes::btselecionaClick()
{
    cartoes::Pesquisa p;
    // checkedId returns -1 when no button is checked; std::max turns that into 0, the first
    // option.
    p.opcao = cartoes::Opcao(std::max(Optseleciona->checkedId(), 0));
    p.texto = txtCartao->text();
    p.automatica = chkBuscaAut->isChecked();
    p.naoDepositados = chkdepositado->isChecked();
    if (DevRecebimento)
        p.documentos = DocsRecebimento;
    ui::comErroMostrado([&] {
        Connection& c = _dm6().ConnecDm6;
        // In receipt mode a new search starts with no marks, so marks left from the previous
        // search cannot enter the receipt's total. Otherwise marks survive from one search to the
        // next.
        if (DevRecebimento)
            banking::limparMarcas(c, Recebiveis::Cartoes, glb_ip);
        const cartoes::Listagem l = cartoes::pesquisar(c, p);
        // p is captured by value, so a reload repeats the search as it was made, even if the user
        // has edited the fields since.
        mostrar([p] { return cartoes::pesquisar(_dm6().ConnecDm6, p).linhas; }, l.total, l.quantidade, l.linhas);
        if (DevRecebimento)
            atualizarMarcados();
    });
}

// Lists by the filter tab instead of the quick search. As there, the filter is copied into the
// reload function, so recarregar does not pick up fields changed later.
void T_frmMovCartoes::btConsultaDiaClick()
{
    cartoes::Filtro f;
    f.dataI = dataI->date();
    f.dataF = dataF->date();
    f.coluna = cartoes::DataFiltro(std::max(RadioCart->checkedId(), 0));
    f.recebidos = optrecebidos->isChecked();
    // The text is passed as shown: either Todas or the code, a space and the description, as
    // preencherFiliais builds it.
    f.filial = cboFilial->currentText();
    f.cartao = cbocartao->currentText();
    f.somenteMarcados = chkMarcados->isChecked();
    ui::comErroMostrado([&] {
        const cartoes::Listagem l = cartoes::filtrar(_dm6().ConnecDm6, f);
        mostrar([f] { return cartoes::filtrar(_dm6().ConnecDm6, f).linhas; }, l.total, l.quantidade, l.linhas);
    });
}

// Switches the mark of the current row in the database. The grid shows fetched rows, so the reload
// is what makes the new mark visible, and the total is read last.
void T_frmMovCartoes::btMarcaClick()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    const qint64 id = lista().field(r, QStringLiteral("id")).asInteger();
    ui::comErroMostrado([&] {
        Connection& c = _dm6().ConnecDm6;
        banking::alternarMarcaPerguntando(c, Recebiveis::Cartoes, id);
        recarregar();
        atualizarMarcados();
    });
}

// Marks the listed rows in one step. The question text is handed over for rows that other stations
// have marked.
void T_frmMovCartoes::btMarcaTodosClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhum cartão lançado !"), u'C');
        return;
    }
    ui::comErroMostrado([&] {
        Connection& c = _dm6().ConnecDm6;
        const int n =
            banking::marcarTodosPerguntando(c, Recebiveis::Cartoes, lista(),
                                            QStringLiteral(" cartão(ões) da lista estão marcados por outras estações.\r"
                                                           "Deseja marcá-los para esta estação ?"));
        recarregar();
        atualizarMarcados(false);
        // The count is shown only while the form is visible, so a call made on a hidden form is
        // not held up by this message.
        if (isVisible())
            aviso(QString::number(n) + QStringLiteral(" registros marcados."), u'!');
    });
}

void T_frmMovCartoes::btDesmarcaTodosClick()
{
    if (lista().isEmpty()) {
        aviso(QStringLiteral("Nenhum cartão lançado !"), u'C');
        return;
    }
    ui::comErroMostrado([&] {
        banking::desmarcarTodos(_dm6().ConnecDm6, Recebiveis::Cartoes, glb_ip, banking::idsDaLista(lista()));
        // Counted before the reload, because a listing limited to marked rows can come back
        // shorter or empty once the marks are gone.
        const int n = lista().recordCount();
        recarregar();
        atualizarMarcados();
        // A zero total returns to the plain 0.00 the label starts with; any other total keeps the
        // text atualizarMarcados has just written.
        lbltotalmarcados->setText(TotalMarcados.isZero() ? QStringLiteral("0.00") : lbltotalmarcados->text());
        aviso(QString::number(n) + QStringLiteral(" registros desmarcados."), u'I');
    });
}

// Refills a brand combo and restores the selection by text, since positions can shift when the
// list changes. If the old text is gone, findText gives -1 and nothing is selected.
void T_frmMovCartoes::preencherBandeiras(QComboBox* combo, bool comTodos)
{
    const QString atual = combo->currentText();
    // Read before clear(), so a failed query leaves the old entries in the combo.
    const QStringList l = cartoes::bandeiras(_dm6().ConnecDm6);
    combo->clear();
    if (comTodos)
        combo->addItem(QStringLiteral("Todos"));
    combo->addItems(l);
    combo->setCurrentIndex(combo->findText(atual));
}

// Reloads the branches and keeps the chosen one by its text. The query runs before the combo is
// cleared, so a failure leaves the old list usable.
void T_frmMovCartoes::preencherFiliais()
{
    const QString atual = cboFilial->currentText();
    const DataSet d = _dm().ConnecDm.select(QStringLiteral("SELECT * from filiais order by codigofilial"));
    cboFilial->clear();
    cboFilial->addItem(QStringLiteral("Todas"));
    for (int i = 0; i < d.recordCount(); ++i)
        cboFilial->addItem(d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                           d.field(i, QStringLiteral("descricao")).asString());
    // A branch that is no longer found gives -1, which std::max turns into 0, so the filter falls
    // back to Todas.
    cboFilial->setCurrentIndex(std::max(cboFilial->findText(atual), 0));
}

void T_frmMovCartoes::BitBtn3Click()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    // The grid is locked while the panel is open, because btAlteraBandeiraClick reads the current
    // row again and must find the one shown in Label13.
    DBGrid1->setEnabled(false);
    Label13->setText(lista().field(r, QStringLiteral("cartao")).asString());
    ui::comErroMostrado([this] { preencherBandeiras(ComboCartao, false); });
    // Starts with no brand selected, so the user has to choose one; btAlteraBandeiraClick refuses
    // an empty text.
    ComboCartao->setCurrentIndex(-1);
    pnlAltBandeira->setVisible(true);
    ComboCartao->setFocus();
}

void T_frmMovCartoes::btAlteraBandeiraClick()
{
    if (ComboCartao->currentText().isEmpty()) {
        aviso(QStringLiteral("Selecione um cartão !"), u'I');
        return;
    }
    const int r = linhaAtual();
    if (r < 0)
        return;
    // The id is taken before the change, because the reload that follows replaces the rows it is
    // read from.
    const qint64 id = lista().field(r, QStringLiteral("id")).asInteger();
    ui::comErroMostrado([&] {
        cartoes::alterarBandeira(_dm6().ConnecDm6, id, ComboCartao->currentText());
        recarregar();
        // The fee of a marked row follows its corrected brand.
        atualizarMarcados();
    });
    // Placed after the guarded block, so the panel closes and the grid is unlocked after a failed
    // change as well.
    btCancelaAltBandeiraClick();
}

// Reverses what BitBtn3Click did to the screen. It changes no data, which is why a completed
// change can use it to close the panel too.
void T_frmMovCartoes::btCancelaAltBandeiraClick()
{
    DBGrid1->setEnabled(true);
    pnlAltBandeira->setVisible(false);
}

// Prints the rows in the grid as they stand, without a new query. Count and total are those stored
// by mostrar at the last search, not figures worked out from the rows.
void T_frmMovCartoes::btImprimirClick()
{
    const banking::CabecalhoRelatorio c = banking::cabecalhoDaSessao();
    const report::TextReport rel = banking::relatorioCartoes(lista(), c, quantidade_, total_);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o);
}

// Handles the shortcut keys, restricts typing in the search field and fills combos when they get
// the focus. Returning true stops the event; anything else goes on to the base form.
bool T_frmMovCartoes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // With btMarca disabled, F2 is not consumed here and continues to the checks below, so the
        // key follows the state of the button.
        if (k->key() == Qt::Key_F2 && btMarca->isEnabled()) {
            btMarcaClick();
            return true;
        }
        if (k->key() == Qt::Key_F3) {
            const int r = linhaAtual();
            if (r >= 0)
                banking::mostrarHistorico(this, lista().field(r, QStringLiteral("historico")).asString());
            // F3 is consumed even when the list is empty and there is no history to show.
            return true;
        }
        // Unless searching by name, the search field takes digits and Backspace only.
        if (watched == txtCartao && Optseleciona->checkedId() != 2 && !k->text().isEmpty() &&
            k->text().at(0).isPrint() && !k->text().at(0).isDigit())
            return true;
    }
    // Combos are filled when they get the focus, so they offer the current database entries. The
    // event is not consumed, because the base form and the combo still need it.
    if (event->type() == QEvent::FocusIn && focoEntreCampos(event)) {
        if (watched == cboFilial)
            ui::comErroMostrado([this] { preencherFiliais(); });
        else if (watched == cbocartao)
            ui::comErroMostrado([this] { preencherBandeiras(cbocartao, true); });
        else if (watched == ComboCartao)
            ui::comErroMostrado([this] { preencherBandeiras(ComboCartao, false); });
    }
    return ui::Form::eventFilter(watched, event);
}
