/*
 * Builds the receivables position screen, calculates its figures on request and shows them as a
 * table, as bars or on a printed page. The filter controls are read into one FiltrosPosicao,
 * calcularPosicao turns it into a PosicaoCobranca, and preencher derives both the table texts and
 * the bars from that. Printing takes the stored texts and does not calculate again, so a
 * calculation must have succeeded first; its button stays disabled until then. The lists of
 * branches, classes, sellers and operators are loaded when their box gets the focus, not when the
 * screen opens.
 */
#include "analysis/screens/T_RelPosicaoCob.h"

#include "analysis/FiltrosReceber.h"
#include "analysis/ListasReceber.h"
#include "analysis/screens/MolduraRelatorio.h"
#include "analysis/screens/PainelGraficoReceber.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The branch name, the filter lists and the calculation all read through this one connection. It
// belongs to the data module; callers only borrow the reference.
Connection& conexaoPosicao()
{
    return _dm().ConnecDm;
}

// The box is always editable in Qt's sense, because setEditText works only on an editable combo
// box and this screen uses it to show texts that are not in the list yet. With editavel false only
// the line edit is read-only: the user must pick from the list, while the code can still set the
// text. The branch box is made that way; class, seller and operator accept typing.
QComboBox* comboPosicao(QWidget* pai, const char* nome, bool editavel = true)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->lineEdit()->setReadOnly(!editavel);
    c->setMinimumWidth(220);
    return c;
}

} // namespace

// The controls end up as children of the form or of its group boxes, so Qt deletes them with it.
// The four filter boxes start without items: primeiraExibicao sets the first texts and eventFilter
// fills the lists.
T_RelPosicaoCob::T_RelPosicaoCob(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_RelPosicaoCob"));
    setWindowTitle(QStringLiteral("Análise de Contas à Receber"));
    auto* raiz = new QVBoxLayout(this);
    auto* filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    auto* g = new QGridLayout(filtro);
    cbofilial = comboPosicao(filtro, "cbofilial", false);
    txtclasse = comboPosicao(filtro, "txtclasse");
    cboVendedor = comboPosicao(filtro, "cboVendedor");
    cboOperador = comboPosicao(filtro, "cboOperador");
    CboSetor = new QComboBox(filtro);
    CboSetor->setObjectName(QStringLiteral("CboSetor"));
    // The sector texts are added once, here. filtros turns the chosen text back into a code with
    // codigoSetor, so both must know the same texts.
    CboSetor->addItems(gerencial::textosSetores());
    // The period starts as 1 January 1990 to 31 December 2040, so a calculation with untouched
    // dates spans 51 years.
    DataI = new QDateEdit(QDate(1990, 1, 1), filtro);
    DataF = new QDateEdit(QDate(2040, 12, 31), filtro);
    DataI->setObjectName(QStringLiteral("DataI"));
    DataF->setObjectName(QStringLiteral("DataF"));
    for (QDateEdit* d : {DataI, DataF}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), filtro);
    auto* op = new QHBoxLayout(opcoes);
    rbCompra = new QRadioButton(QStringLiteral("Compra"), opcoes);
    rbVencimento = new QRadioButton(QStringLiteral("Vencimento"), opcoes);
    // Radio buttons with the same parent exclude one another, so from here on exactly one is
    // checked and filtros needs to ask rbVencimento alone.
    rbCompra->setChecked(true);
    op->addWidget(rbCompra);
    op->addWidget(rbVencimento);
    g->addWidget(new QLabel(QStringLiteral("Escolha uma filial :"), filtro), 0, 0);
    g->addWidget(cbofilial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Classificação :"), filtro), 0, 2);
    g->addWidget(txtclasse, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), filtro), 1, 0);
    g->addWidget(cboVendedor, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Operador :"), filtro), 1, 2);
    g->addWidget(cboOperador, 1, 3);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DataI);
    periodo->addWidget(DataF);
    g->addWidget(new QLabel(QStringLiteral("Período:"), filtro), 2, 0);
    g->addLayout(periodo, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Setor:"), filtro), 2, 2);
    g->addWidget(CboSetor, 2, 3);
    // Row 0, column 4, three rows high: the options stand beside all three filter rows.
    g->addWidget(opcoes, 0, 4, 3, 1);
    raiz->addWidget(filtro);

    paginas = new QStackedWidget(this);
    // The 13 by 6 size is repeated in the loops of preencher, which index tabela_ with the same
    // numbers; change them together.
    StringGrid1 = new QTableWidget(13, 6, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setColumnWidth(0, 190);
    for (int c = 1; c < 6; ++c)
        StringGrid1->setColumnWidth(c, 140);
    for (int r = 0; r < 13; ++r)
        StringGrid1->setRowHeight(r, 22);
    // Room for all cells plus 4 pixels: 190 + 5 * 140 + 4 = 894 wide and 13 * 22 + 4 = 290 high. A
    // change of the widths or heights above must be repeated here.
    StringGrid1->setMinimumSize(190 + 5 * 140 + 4, 13 * 22 + 4);
    paginas->addWidget(StringGrid1);
    Grafico = new gerencial::PainelGraficoReceber(QStringLiteral("Análise de Contas à Receber"), false, this);
    paginas->addWidget(Grafico);
    raiz->addWidget(paginas, 1);

    PainelEspera = new QWidget(this);
    auto* esp = new QHBoxLayout(PainelEspera);
    esp->addWidget(new QLabel(QStringLiteral("aguarde... processando..."), PainelEspera));
    ProgressBar1 = new QProgressBar(PainelEspera);
    // Each step reported by the calculation adds one. QProgressBar ignores a value outside its
    // range, so after ten steps the bar just stays full.
    ProgressBar1->setRange(0, 10);
    esp->addWidget(ProgressBar1);
    PainelEspera->hide();
    raiz->addWidget(PainelEspera);

    auto* botoes = new QHBoxLayout;
    btcalc = new QPushButton(QStringLiteral("&Calcular"), this);
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btGrafico = new QPushButton(QStringLiteral("&Gráficos"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // There is nothing to print or draw before the first calculation; btcalcClick enables both
    // buttons once one succeeds.
    btImprimir->setEnabled(false);
    btGrafico->setEnabled(false);
    botoes->addStretch();
    for (QPushButton* b : {btcalc, btImprimir, btGrafico, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // The boxes receive their own focus events, so the form must be their event filter to see
    // them. CboSetor is left out because its list is fixed.
    for (QComboBox* c : {cbofilial, txtclasse, cboVendedor, cboOperador})
        c->installEventFilter(this);
    connect(btcalc, &QPushButton::clicked, this, &T_RelPosicaoCob::btcalcClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_RelPosicaoCob::btImprimirClick);
    connect(btGrafico, &QPushButton::clicked, this, &T_RelPosicaoCob::btGraficoClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
    // The panel only emits fechar; turning the stack back to the table is done here, where the
    // stack is known.
    connect(Grafico, &gerencial::PainelGraficoReceber::fechar, this, [this] { paginas->setCurrentWidget(StringGrid1); });
}

// The right is checked before any text is set. The return leaves only the lambda, so a refused
// user keeps an open screen with Calcular disabled, and printing and the chart, which wait for a
// calculation, stay out of reach as well.
void T_RelPosicaoCob::primeiraExibicao()
{
    ui::comErroMostrado([&] {
        if (!acesso::temDireito(QStringLiteral("relreceber"))) {
            btcalc->setEnabled(false);
            T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'E', {mbOk});
            return;
        }
        cboVendedor->setEditText(QStringLiteral("Todos"));
        txtclasse->setEditText(QStringLiteral("Todas"));
        // Code, space, name: filtros gets the code back from this text with codigoDaEntrada and a
        // length of 5. The operator box is left empty.
        cbofilial->setEditText(glb_filial + u' ' + gerencial::fantasiaFilial(conexaoPosicao(), glb_filial));
    });
}

// Reloads the list of a filter box whenever it gains the focus in a way that focoEntreCampos
// accepts, so the seller list follows the branch chosen by then. The event goes on to the base
// class in every case.
bool T_RelPosicaoCob::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (combo == cbofilial || combo == txtclasse || combo == cboVendedor || combo == cboOperador)
            ui::comErroMostrado([&] {
                // The text is read before clear() wipes it and put back after the new items are
                // in. Otherwise Qt would select the first entry, such as "Todas", and a choice or
                // typed text would be lost just by entering the box.
                const QString texto = combo->currentText();
                QStringList itens;
                // Branch, class and seller get their "all" entry in front; the operator list has
                // none. The sellers are looked up by the first five characters of the branch text,
                // and "Todas" has exactly five letters, so it passes uncut.
                if (combo == cbofilial)
                    itens = QStringList{QStringLiteral("Todas")} + gerencial::listaFiliais(conexaoPosicao());
                else if (combo == txtclasse)
                    itens = QStringList{QStringLiteral("Todas")} + gerencial::listaClasses(conexaoPosicao());
                else if (combo == cboVendedor)
                    itens = QStringList{QStringLiteral("Todos")} +
                            gerencial::listaVendedores(conexaoPosicao(), cbofilial->currentText().left(5));
                else
                    itens = gerencial::listaOperadores(conexaoPosicao(), QString());
                // Holds back the box's signals until the lambda ends, so refilling it is not
                // announced as a change of the selection.
                const QSignalBlocker b(combo);
                combo->clear();
                combo->addItems(itens);
                combo->setEditText(texto);
            });
    }
    return ui::Form::eventFilter(watched, event);
}

gerencial::FiltrosPosicao T_RelPosicaoCob::filtros() const
{
    gerencial::FiltrosPosicao f;
    const QString filial = cbofilial->currentText().trimmed();
    f.filial = filial.isEmpty() ? QStringLiteral("Todas") : gerencial::codigoDaEntrada(filial, 5);
    const QString classe = txtclasse->currentText();
    f.classe = classe == QLatin1String("Todas") ? classe : gerencial::codigoDaEntrada(classe, 4);
    const QString vendedor = cboVendedor->currentText();
    f.vendedor = vendedor == QLatin1String("Todos") ? vendedor : gerencial::codigoDaEntrada(vendedor, 3);
    f.operador = cboOperador->currentText().trimmed();
    f.inicio = DataI->date();
    f.fim = DataF->date();
    f.porVencimento = rbVencimento->isChecked();
    f.setor = gerencial::codigoSetor(CboSetor->currentText());
    return f;
}

// Calculates into a local result and stores it only on success, so after an error the earlier
// table, chart and print data are still whole and belong together.
void T_RelPosicaoCob::btcalcClick()
{
    if (cbofilial->currentText().trimmed().isEmpty())
        cbofilial->setEditText(QStringLiteral("Todas"));
    const gerencial::FiltrosPosicao f = filtros();
    // If the first calculation fails, this holds false, false, true, and printing and the chart
    // stay disabled. After an earlier success it holds true three times, and the old figures can
    // be printed again.
    const bool antes[3] = {btImprimir->isEnabled(), btGrafico->isEnabled(), btFechar->isEnabled()};
    for (QPushButton* b : {btImprimir, btGrafico, btFechar})
        b->setEnabled(false);
    ProgressBar1->setValue(0);
    PainelEspera->show();
    const Currency taxa = parametrosAtuais().cf.valor(QStringLiteral("fatjurdia"));
    gerencial::PosicaoCobranca p;
    const bool ok = ui::comErroMostrado([&] {
        p = gerencial::calcularPosicao(conexaoPosicao(), f, taxa, [this] {
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            relogio::esperar(0);
        });
    });
    // Hidden before ok is tested, so the waiting panel goes away after a failure too.
    PainelEspera->hide();
    if (!ok) {
        // The screen as it was before the computation.
        btImprimir->setEnabled(antes[0]);
        btGrafico->setEnabled(antes[1]);
        btFechar->setEnabled(antes[2]);
        return;
    }
    // Result, filters and date column are replaced together. The printed period comes from
    // calculados_ and campo, so dates edited after the calculation do not reach the paper.
    posicao_ = p;
    calculados_ = f;
    campo = f.porVencimento ? QStringLiteral("vencimento") : QStringLiteral("datacompra");
    preencher();
    for (QPushButton* b : {btImprimir, btGrafico, btFechar})
        b->setEnabled(true);
}

// Rebuilds the table and the chart from posicao_, which must be set first. The texts are kept in
// tabela_ because btImprimirClick prints them from there.
void T_RelPosicaoCob::preencher()
{
    tabela_ = gerencial::tabelaPosicao(posicao_, relogio::hoje());
    // Deletes the old items; the grid takes ownership of each new one through setItem.
    StringGrid1->clearContents();
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 6; ++c)
            StringGrid1->setItem(r, c, new QTableWidgetItem(tabela_[size_t(r)][size_t(c)]));
    // Without this, each calculation would add two more groups of bars beside the previous ones.
    Grafico->limpar();
    // Index 0 of each series goes under "Atrasados" and index 1 under "À Receber", so the labels
    // must keep this order.
    const auto b = gerencial::barrasPosicao(posicao_);
    const QStringList rotulos = {QStringLiteral("Atrasados"), QStringLiteral("À Receber")};
    for (size_t i = 0; i < 2; ++i)
        Grafico->adicionar(rotulos[int(i)], b.capitalInvestido[i], b.encargos[i], b.financiado[i], b.juros[i]);
}

void T_RelPosicaoCob::btGraficoClick()
{
    paginas->setCurrentWidget(Grafico);
}

// Lays the page out by line and column on a width of 80. The amounts are the texts of the last
// calculation, so paper and grid show the same figures.
void T_RelPosicaoCob::btImprimirClick()
{
    using namespace report;
    ui::comErroMostrado([&] {
        gerencial::Moldura m =
            gerencial::molduraDaSessao(QStringLiteral("POSIÇÃO GERAL DA COBRANÇA"), calculados_.filial);
        TextReport r = gerencial::novoRelatorio(m, gerencial::Variante::SemEventosComRodape);
        r.open();
        const QDateTime agora = m.agora;
        r.print(1, 1, m.fantasia, Bold | Expanded);
        r.print(2, 1, QStringLiteral("POSIÇÃO GERAL DA COBRANÇA"), Bold);
        r.print(3, 1, QStringLiteral("FILIALl: ") + cbofilial->currentText());
        r.print(4, 1, QStringLiteral("CLASSIFICAÇÃO: ") + txtclasse->currentText());
        r.print(5, 1, QStringLiteral("VENDEDOR: ") + cboVendedor->currentText());
        r.print(6, 1, QStringLiteral("OPERADOR:") + glb_operador);
        r.printRight(6, 80,
                     QStringLiteral("data : ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" | ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
        r.print(7, 1,
                QStringLiteral("Período:") + calculados_.inicio.toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
                    calculados_.fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ") + campo);
        r.print(8, 1, QString(80, u'='));
        r.print(9, 1,
                QStringLiteral("[ DESCRIÇÃO  ][CAP.INV.][ENCARGOS ][ CAPITAL FIN. ][ JUROS MORA] [   TOTAL     ]"));
        r.print(10, 1, QString(80, u'='));
        const QStringList rotulos = {QStringLiteral("TOTAL A RECEBER:"),       QStringLiteral("TOTAL VENCIDO:"),
                                     QStringLiteral("VENCIDO ATÉ 30 DIAS:"),    QStringLiteral("VENCIDO A + DE 90 DIAS:"),
                                     QStringLiteral("A VENCER:"),               QStringLiteral("A VENCER EM 30 DIAS:"),
                                     QStringLiteral("TOTAL EM ") + relogio::hoje().toString(QStringLiteral("dd/MM/yy"))};
        // The columns where the five amounts end; they are right-aligned so that their digits line
        // up. c = 0 puts table column 1 up to column 23, and c = 4 puts table column 5 up to
        // column 80.
        const int fins[5] = {23, 35, 50, 65, 80};
        for (int i = 0; i < 7; ++i) {
            r.print(11 + i, 1, rotulos[i], Condensed);
            for (int c = 0; c < 5; ++c)
                r.printRight(11 + i, fins[c], tabela_[size_t(i + 1)][size_t(c + 1)], Condensed);
        }
        // From here on single values come from the last column of rows 8 to 11. They are found by
        // position only: if tabelaPosicao changed its row order, wrong figures would appear under
        // these labels without an error.
        r.print(20, 1, QStringLiteral("PARCELAS EM ABERTO: ") + tabela_[8][5]);
        r.print(21, 1, QStringLiteral("PARCELAS VENCIDAS: ") + tabela_[9][5]);
        r.print(24, 1, QStringLiteral("INADIMPLÊNCIA :"));
        // The rate is worked out from posicao_ and formatted here, not copied from a table text.
        r.printValue(24, 20, QStringLiteral("#0.00%"), gerencial::percentualInadimplencia(posicao_));
        r.print(25, 1, QStringLiteral("MÉDIA DAS PARCELAS SEM JUROS: R$") + tabela_[10][5]);
        r.print(26, 1, QStringLiteral("MÉDIA DAS PARCELAS COM JUROS: R$") + tabela_[11][5]);
        r.close();
        gerencial::mostrarRelatorio(r, this);
    });
}
