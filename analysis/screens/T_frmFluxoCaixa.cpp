/*
 * Produces the month's cash flow in two steps: one click checks the period and proposes a previous
 * balance, and confirming it has montarFluxo build the rows. A successful build stores the rows in
 * linhas_ and the request behind them in feito_. The grid, the sub-accounts, the chart and the
 * printouts all read that pair, so changing a field afterwards does not alter what they show.
 * Database calls run inside ui::comErroMostrado, and a false result ends the step with the
 * previous table intact. Nothing is built unless permitido_ was set at the first showing.
 */
#include "analysis/screens/T_frmFluxoCaixa.h"

#include "analysis/ContasGeradas.h"
#include "analysis/FonteFluxo.h"
#include "analysis/screens/ImpressaoFluxo.h"
#include "analysis/screens/MolduraRelatorio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/chart/Grafico.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace gerencial;

namespace {

// Highlight colour of both grids, then the two stripe colours. Stripes count rows from 1, so index
// 0 takes kImpar and index 1 takes kPar.
const QColor kSelecionada(243, 207, 69);
const QColor kImpar(205, 231, 228);
const QColor kPar(245, 245, 245);

// Changes a copy of the table's palette and sets it back, so only that table is affected and the
// rest of the form keeps the application's highlight.
void coresDeSelecao(QTableWidget* t)
{
    QPalette p = t->palette();
    p.setColor(QPalette::Highlight, kSelecionada);
    p.setColor(QPalette::HighlightedText, Qt::black);
    t->setPalette(p);
}

// Returns an item that belongs to nobody yet; the caller must hand it to a table with setItem,
// which takes ownership.
QTableWidgetItem* celula(const QString& texto, bool numero)
{
    auto* i = new QTableWidgetItem(texto);
    if (numero)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace

// Builds every panel once and hides those that belong to a later step; the click handlers only
// show, hide and refill them. Fields stay empty of data until primeiraExibicao.
T_frmFluxoCaixa::T_frmFluxoCaixa(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Fluxo de caixa"));
    // Closing only hides the form, so the object and its last table survive until its owner or
    // parent deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Fluxo de caixa"), this));

    auto* topo = new QHBoxLayout;
    cboMes = new QComboBox(this);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    // The order matters: the handlers take the index plus one as the month number, so MARÇO at
    // index 2 becomes month 3.
    for (const char* m : {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO",
                          "OUTUBRO", "NOVEMBRO", "DEZEMBRO"})
        cboMes->addItem(QString::fromUtf8(m));
    auto* rm = new QLabel(QStringLiteral("&Mês:"), this);
    rm->setBuddy(cboMes);
    txtAno = new QSpinBox(this);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    txtAno->setRange(1980, 2100);
    auto* ra = new QLabel(QStringLiteral("&Ano:"), this);
    ra->setBuddy(txtAno);
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setMinimumWidth(200);
    auto* rf = new QLabel(QStringLiteral("Fi&lial:"), this);
    rf->setBuddy(cboFilial);
    rgTipo = new QGroupBox(QStringLiteral("Tipo do Relatório"), this);
    auto* lt = new QHBoxLayout(rgTipo);
    rbRealizado = new QRadioButton(QStringLiteral("Realizado"), rgTipo);
    rbRealizado->setObjectName(QStringLiteral("rbRealizado"));
    rbPrevisto = new QRadioButton(QStringLiteral("Previsto"), rgTipo);
    rbPrevisto->setObjectName(QStringLiteral("rbPrevisto"));
    rbRealizado->setChecked(true);
    lt->addWidget(rbRealizado);
    lt->addWidget(rbPrevisto);
    btExibir = botaoNomeado(this, "btExibir", QStringLiteral("&Exibir"));
    // The element type is spelled out because the widgets have different classes and the list
    // could not be deduced from them.
    for (QWidget* w : std::initializer_list<QWidget*>{rm, cboMes, ra, txtAno, rf, cboFilial, rgTipo, btExibir})
        topo->addWidget(w);
    topo->addStretch();
    raiz->addLayout(topo);

    pnlInformacao = new QGroupBox(QStringLiteral("Informação adicional"), this);
    pnlInformacao->setObjectName(QStringLiteral("pnlInformacao"));
    auto* li = new QHBoxLayout(pnlInformacao);
    chkSaldoAnterior = new QCheckBox(QStringLiteral("Desejo informar o saldo anterior."), pnlInformacao);
    chkSaldoAnterior->setObjectName(QStringLiteral("chkSaldoAnterior"));
    txtSaldoAnterior = valorNomeado(pnlInformacao, "txtSaldoAnterior");
    // The signed kind of numeric field, since a previous balance may be below zero.
    ui::campoNumerico(txtSaldoAnterior, ui::TipoNumero::ComSinal);
    // Starts disabled to match the unticked box; the toggled handler below enables it.
    txtSaldoAnterior->setEnabled(false);
    txtSaldoAnterior->installEventFilter(this);
    auto* rs = new QLabel(QStringLiteral("Saldo Anterior"), pnlInformacao);
    rs->setBuddy(txtSaldoAnterior);
    btOK = botaoNomeado(pnlInformacao, "btOK", QStringLiteral("OK"));
    btCancelar = botaoNomeado(pnlInformacao, "btCancelar", QStringLiteral("Cancelar"));
    for (QWidget* w : std::initializer_list<QWidget*>{chkSaldoAnterior, rs, txtSaldoAnterior, btOK, btCancelar})
        li->addWidget(w);
    li->addStretch();
    pnlInformacao->hide();
    raiz->addWidget(pnlInformacao);

    pnlAguarde = new QLabel(QStringLiteral("Aguarde... preparando dados."), this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);

    // 34 columns are description, type, 31 days and the sum. Day d sits in column d + 1: day 1 in
    // column 2, day 31 in column 32, and the sum in column 33. The day columns are the same for a
    // short month.
    grade = new QTableWidget(0, 34, this);
    grade->setObjectName(QStringLiteral("grade"));
    QStringList titulos{QStringLiteral("Descrição"), QStringLiteral("Tipo")};
    for (int d = 1; d <= 31; ++d)
        titulos << QStringLiteral("Dia ") + QString::number(d);
    titulos << QStringLiteral("Soma ");
    grade->setHorizontalHeaderLabels(titulos);
    grade->verticalHeader()->hide();
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setColumnWidth(0, 220);
    coresDeSelecao(grade);
    // The grid, the detail panel and the chart panel have the same stretch, so the visible ones
    // share the spare height and a hidden one takes none.
    raiz->addWidget(grade, 1);

    pnlDetalhe = new QGroupBox(QStringLiteral("Detalhamento de Despesa"), this);
    pnlDetalhe->setObjectName(QStringLiteral("pnlDetalhe"));
    auto* ld = new QVBoxLayout(pnlDetalhe);
    gradeDetalhe = new QTableWidget(0, 3, pnlDetalhe);
    gradeDetalhe->setObjectName(QStringLiteral("gradeDetalhe"));
    gradeDetalhe->setHorizontalHeaderLabels(
        {QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("Data")});
    gradeDetalhe->verticalHeader()->hide();
    gradeDetalhe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeDetalhe->setColumnWidth(0, 260);
    coresDeSelecao(gradeDetalhe);
    lblTotal = new QLabel(pnlDetalhe);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btFecharDetalhe = botaoNomeado(pnlDetalhe, "btFecharDetalhe", QStringLiteral("Fechar"));
    ld->addWidget(gradeDetalhe);
    auto* rodapeDetalhe = new QHBoxLayout;
    rodapeDetalhe->addWidget(lblTotal);
    rodapeDetalhe->addStretch();
    rodapeDetalhe->addWidget(btFecharDetalhe);
    ld->addLayout(rodapeDetalhe);
    pnlDetalhe->hide();
    raiz->addWidget(pnlDetalhe, 1);

    pnlGrafico = new QGroupBox(QStringLiteral("Evolução do saldo"), this);
    pnlGrafico->setObjectName(QStringLiteral("pnlGrafico"));
    auto* lg = new QVBoxLayout(pnlGrafico);
    grafico = new chart::Grafico(pnlGrafico);
    grafico->setMinimumHeight(300);
    btFecharGrafico = botaoNomeado(pnlGrafico, "btFecharGrafico", QStringLiteral("Fechar gráfico"));
    lg->addWidget(grafico, 1);
    lg->addWidget(btFecharGrafico, 0, Qt::AlignRight);
    pnlGrafico->hide();
    raiz->addWidget(pnlGrafico, 1);

    auto* botoes = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("&Imprimir"));
    btSubcontas = botaoNomeado(this, "btSubcontas", QStringLiteral("Subcontas"));
    btGrafico = botaoNomeado(this, "btGrafico", QStringLiteral("Gráfico da evolução do saldo"));
    btSair = botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    for (QWidget* w : std::initializer_list<QWidget*>{btImprimir, btSubcontas, btGrafico})
        botoes->addWidget(w);
    botoes->addStretch();
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    resize(1100, 650);
    // A workstation that bypasses the print manager (ecf.usargerenciador "N") shows the flow borderless
    // over the whole screen; the others in a sizeable window.
    if (!report::usaGerenciador(parametrosAtuais().ecf.texto(QStringLiteral("usargerenciador")))) {
        // Done while the window is still hidden, because changing the flags of a visible window
        // hides it.
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
        setWindowState(windowState() | Qt::WindowMaximized);
    }

    // Lets eventFilter reload the branches when the combo gains the focus.
    cboFilial->installEventFilter(this);
    connect(btExibir, &QPushButton::clicked, this, &T_frmFluxoCaixa::btExibirClick);
    // toggled also fires when code changes the tick, so the setChecked(false) in btCancelarClick
    // disables the field through here as well.
    connect(chkSaldoAnterior, &QCheckBox::toggled, this, [this](bool ligado) {
        txtSaldoAnterior->setEnabled(ligado);
        if (ligado) {
            txtSaldoAnterior->setFocus();
            txtSaldoAnterior->selectAll();
        }
    });
    connect(btOK, &QPushButton::clicked, this, &T_frmFluxoCaixa::btOKClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmFluxoCaixa::btCancelarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmFluxoCaixa::btImprimirClick);
    connect(btSubcontas, &QPushButton::clicked, this, &T_frmFluxoCaixa::ExibirSubcontas);
    // The row and column of the signal are dropped because ExibirSubcontas works from the current
    // row, which the double click has already set.
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this] { ExibirSubcontas(); });
    connect(btGrafico, &QPushButton::clicked, this, &T_frmFluxoCaixa::ExibirGrafico);
    connect(btFecharDetalhe, &QPushButton::clicked, this, [this] {
        gradeDetalhe->setRowCount(0);
        pnlDetalhe->hide();
        grade->setFocus();
    });
    // ExibirGrafico hides the grid to make room, so closing the chart has to bring it back.
    connect(btFecharGrafico, &QPushButton::clicked, this, [this] {
        pnlGrafico->hide();
        grade->show();
        grade->setFocus();
    });
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
}

// Fills the fields and reads the rights once. The logged-in branch goes into the combo before
// encherFiliais runs, because that method keeps whatever text is current.
void T_frmFluxoCaixa::primeiraExibicao()
{
    // Some window managers keep a borderless dialog at its own size even when it asks to be maximised:
    // it takes the screen's free area itself.
    if ((windowFlags() & Qt::FramelessWindowHint) && screen())
        setGeometry(screen()->availableGeometry());
    // The month and year the workstation's clock is in: the flow most often looked at.
    const QDate hoje = relogio::agora().date();
    txtAno->setValue(hoje.year());
    // The combo counts from 0 and QDate from 1.
    cboMes->setCurrentIndex(hoje.month() - 1);
    cboFilial->addItem(glb_filial);
    // permitido_ starts false and is set only if both lookups finish, so an error here leaves the
    // screen locked. The second right is not looked up when the first is missing.
    ui::comErroMostrado([&] {
        permitido_ = acesso::temDireito(QStringLiteral("relcaixa")) && acesso::temDireito(QStringLiteral("gerente"));
        encherFiliais();
    });
    cboMes->setFocus();
    // Only btExibir is disabled. The other buttons stay active but find linhas_ empty, since
    // btOKClick also refuses to build without the rights.
    if (!permitido_) {
        btExibir->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado  !"), u'E', {mbOk});
    }
}

// Reloads the branches the operator may choose, with "Todas" first for an operator of all
// branches. Both queries run before the combo is cleared, so a failure leaves the old list in
// place.
void T_frmFluxoCaixa::encherFiliais()
{
    Connection& c = _dm().ConnecDm;
    // Taken before the clear. A bare code matches an item that goes on after a space: "00001"
    // finds "00001 CENTRO" but not "000012 CENTRO". Without a match the first item stays current.
    const QString atual = cboFilial->currentText();
    QStringList itens = filiaisDoOperador(c, glb_operador, glb_filial);
    if (operadorDeTodasAsFiliais(c, glb_operador))
        itens.prepend(QStringLiteral("Todas"));
    cboFilial->clear();
    cboFilial->addItems(itens);
    // The branch chosen before (at opening, the logged-in one) stays chosen.
    for (int i = 0; i < cboFilial->count(); ++i)
        if (cboFilial->itemText(i) == atual || cboFilial->itemText(i).startsWith(atual + u' '))
            cboFilial->setCurrentIndex(i);
}

// Watches two fields: the branch combo, to refresh its list, and the balance field, to catch
// Escape.
bool T_frmFluxoCaixa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboFilial && event->type() == QEvent::FocusIn && focoEntreCampos(event))
        ui::comErroMostrado([&] { encherFiliais(); });
    if (watched == txtSaldoAnterior && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        btCancelarClick();
        // Returning true stops the key here. Passed on, Escape would reach the dialog, which
        // closes on it, instead of just leaving the balance panel.
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// Enter in the balance field confirms the panel as btOK does; returning true reports the key as
// used. Other fields keep the base form's handling.
bool T_frmFluxoCaixa::enterPressed(QWidget* focused)
{
    if (focused == txtSaldoAnterior) {
        btOKClick();
        return true;
    }
    return ui::Form::enterPressed(focused);
}

// An empty result stands for all branches. Otherwise the code is the first five characters, so
// "00001 CENTRO" gives "00001".
QString T_frmFluxoCaixa::filialEscolhida() const
{
    const QString t = cboFilial->currentText();
    return t == QStringLiteral("Todas") ? QString() : t.left(5);
}

// The two buttons share a parent and exclude each other, so testing one is enough.
ModoFluxo T_frmFluxoCaixa::modo() const
{
    return rbPrevisto->isChecked() ? ModoFluxo::Previsto : ModoFluxo::Realizado;
}

// First step: checks the period and opens the balance panel. The table on screen, linhas_ and
// feito_ are not touched, so cancelling keeps the earlier result usable.
void T_frmFluxoCaixa::btExibirClick()
{
    if (!permitido_)
        return;
    const int mes = cboMes->currentIndex() + 1;
    // An empty text means the period is accepted. The check is made against the working date
    // glb_data, not the workstation's clock that filled the fields.
    const QString recusa = recusaPeriodo(modo(), txtAno->value(), mes, glb_data);
    if (!recusa.isEmpty()) {
        T_frmMensagens::Mensagem(recusa, u'E', {mbOk});
        return;
    }
    Currency proposta;
    // If the proposal cannot be read the panel stays hidden, so the user cannot confirm a balance
    // left from an earlier request.
    if (!ui::comErroMostrado([&] {
            proposta = propostaSaldoAnterior(_dm().ConnecDm, txtAno->value(), mes, filialEscolhida(), glb_operador);
        }))
        return;
    txtSaldoAnterior->setText(proposta.toString(2));
    // Each request starts unticked with the field locked, so OK uses the proposal unless the user
    // asks to type another value.
    chkSaldoAnterior->setChecked(false);
    txtSaldoAnterior->setEnabled(false);
    pnlInformacao->show();
    chkSaldoAnterior->setFocus();
}

void T_frmFluxoCaixa::btCancelarClick()
{
    chkSaldoAnterior->setChecked(false);
    pnlInformacao->hide();
    btExibir->setFocus();
}

// Second step, reached from btOK or from Enter in the balance field. Collects the request, builds
// the rows and replaces the table only when that succeeds.
void T_frmFluxoCaixa::btOKClick()
{
    if (!permitido_)
        return;
    pnlInformacao->hide();
    PedidoFluxo p;
    p.modo = modo();
    p.ano = txtAno->value();
    p.mes = cboMes->currentIndex() + 1;
    p.filial = filialEscolhida();
    p.ip = glb_ip;
    p.operador = glb_operador;
    // Read whether or not the box is ticked: a disabled field still holds the proposal that
    // btExibirClick wrote.
    p.saldoAnterior = ui::valorDoCampo(txtSaldoAnterior);
    pnlAguarde->show();
    // Painted at once, because montarFluxo keeps this thread busy and the label would otherwise be
    // hidden again before the event loop drew it.
    pnlAguarde->repaint();
    ResultadoFluxo r;
    const bool ok = ui::comErroMostrado([&] { r = montarFluxo(_dm().ConnecDm, p); });
    pnlAguarde->hide();
    if (!ok)
        return;
    // A notice, not a stop: the rows that came back are still shown.
    if (r.filialRecusada) {
        QApplication::beep();
        T_frmMensagens::Mensagem(QStringLiteral("Operador com restrição de acesso a filial.!"), u'I', {mbOk});
    }
    // Stored together and only after success, so feito_ always describes the rows in linhas_.
    feito_ = p;
    linhas_ = std::move(r.linhas);
    // The detail and the chart were drawn from the previous rows, and the chart may have left the
    // grid hidden.
    pnlDetalhe->hide();
    pnlGrafico->hide();
    grade->show();
    mostrarGrade();
    grade->setFocus();
}

// Redraws the grid from linhas_, one grid row for each element in the same order; ExibirSubcontas
// relies on that to go from a row to its data.
void T_frmFluxoCaixa::mostrarGrade()
{
    // Dropping to zero rows deletes the old items before the new count is set.
    grade->setRowCount(0);
    grade->setRowCount(int(linhas_.size()));
    const QColor dica = QApplication::palette().color(QPalette::ToolTipBase);
    QFont negrito = grade->font();
    negrito.setBold(true);
    for (int r = 0; r < int(linhas_.size()); ++r) {
        const LinhaFluxo& l = linhas_[std::size_t(r)];
        // Texts follow the header's order. The days begin at index 2, which is why cells from
        // column 2 on are aligned as numbers.
        QStringList textos{l.descricao, l.tipo};
        for (const auto& d : l.dias)
            textos << (d ? d->format(u"#,##0.00") : QString());
        textos << l.soma().format(u"#,##0.00");
        const bool totais = l.tipo == QLatin1String("TOTAIS");
        for (int c = 0; c < textos.size(); ++c) {
            QTableWidgetItem* i = celula(textos[c], c >= 2);
            if (totais) {
                // The stripe follows the row's place in the whole grid, not its place among the
                // totals. Rows of other types share one plain background.
                i->setBackground((r + 1) % 2 == 1 ? kImpar : kPar);
                i->setForeground(Qt::blue);
                i->setFont(negrito);
            } else {
                i->setBackground(dica);
            }
            grade->setItem(r, c, i);
        }
    }
    // Selects a row so that ExibirSubcontas has one to work on; an empty grid has no cell to
    // select.
    if (!linhas_.empty())
        grade->setCurrentCell(0, 0);
}

// Lists the accounts behind the current row. Only rows of type DESPESAS have this detail; on
// another row, or with no row, nothing happens.
void T_frmFluxoCaixa::ExibirSubcontas()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= int(linhas_.size()) || linhas_[std::size_t(r)].tipo != QLatin1String("DESPESAS"))
        return;
    const LinhaFluxo& l = linhas_[std::size_t(r)];
    std::vector<Subconta> v;
    // Mode and period come from feito_, so the detail matches the table even if the month or the
    // type has been changed since.
    if (!ui::comErroMostrado(
            [&] { v = subcontas(_dm().ConnecDm, feito_.modo, l.conta, feito_.inicio(), feito_.fim()); }))
        return;
    if (v.empty())
        return;
    // Old items need no clearing: setItem deletes the one it replaces, and rows beyond the new
    // count are removed.
    gradeDetalhe->setRowCount(int(v.size()));
    for (int i = 0; i < int(v.size()); ++i) {
        const Subconta& s = v[std::size_t(i)];
        const QStringList textos{s.descricao, s.valor.format(u"#,##0.00"),
                                 s.data.toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* it = celula(textos[c], c == 1);
            it->setBackground((i + 1) % 2 == 1 ? kImpar : kPar);
            gradeDetalhe->setItem(i, c, it);
        }
    }
    // The total is the row's own sum, the figure in its last grid column, and is not added up from
    // the lines listed here.
    lblTotal->setText(QStringLiteral("Total: ") + QStringLiteral("R$ ") + l.soma().format(u"#,###,###.00"));
    pnlDetalhe->show();
    gradeDetalhe->setFocus();
}

// Plots the running balance, which must be the last row, of type TOTAIS and named SALDO; with
// another last row no chart appears.
void T_frmFluxoCaixa::ExibirGrafico()
{
    if (linhas_.empty())
        return;
    // Moves the selection to the plotted row and keeps the column, or takes column 0 when no cell
    // is current.
    grade->setCurrentCell(int(linhas_.size()) - 1, grade->currentColumn() < 0 ? 0 : grade->currentColumn());
    const LinhaFluxo& l = linhas_.back();
    if (l.tipo != QLatin1String("TOTAIS") || l.descricao != QLatin1String("SALDO"))
        return;
    // The chart object is reused, so without this each opening would add another series to the
    // previous ones.
    grafico->limpar();
    auto& s = grafico->novaSerie(chart::TipoSerie::Linhas, QStringLiteral("SALDO"));
    s.cor = Qt::red;
    s.marcas = chart::Marcas::Nenhuma;
    s.pontosVisiveis = false; // the bare red line
    // One point for each of the 31 days, labelled from 1. A day without a value, blank in the
    // grid, is plotted as zero.
    for (int d = 0; d < 31; ++d)
        s.pontos.push_back({QString::number(d + 1), l.dias[std::size_t(d)].value_or(Currency()).toDouble(), {}});
    grafico->setTitulo(QStringLiteral("Evolução do saldo"));
    grafico->setLegenda(false);
    grade->hide();
    pnlDetalhe->hide();
    pnlGrafico->show();
    btFecharGrafico->setFocus();
}

// Builds the records once and lays them out twice, the complete version first and the summary
// second. Mode, period and balance come from feito_, while the heading's name comes from the
// logged-in branch.
std::vector<report::Document> T_frmFluxoCaixa::impressos() const
{
    const auto registros = fonteFluxo(linhas_, feito_.saldoAnterior);
    const ParametrosFluxo p = parametrosFluxo(molduraDaSessao(QString(), glb_filial).fantasia, feito_.modo,
                                              feito_.inicio(), feito_.fim(), feito_.saldoAnterior);
    return {layoutFluxoCompleto(registros, p), layoutFluxoResumo(registros, p)};
}

void T_frmFluxoCaixa::btImprimirClick()
{
    if (linhas_.empty()) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Nenhuma informação para imprimir ! Clique em exibir antes de imprimir!"), u'I', {mbOk});
        return;
    }
    // Documents are previewed in turn; an error in building them or in a preview ends the loop, so
    // the later ones are not opened.
    ui::comErroMostrado([&] {
        for (const report::Document& d : impressos())
            report::PreviewWindow::preview(d, opcoesImpressao(), d.title, this);
    });
}
