/*
 * Sums the sales and costs of a year by month for a branch and shows them with profit and margin
 * in a grid, on paper and in a chart. Somar fills meses_, and the grid, the listing and the chart
 * all read it without summing again. For that reason the print and chart buttons stay disabled
 * until a sum has succeeded. The statement comes from the screen's own fields or, with SomarQuery
 * off, from what MemoSql and valoresSql already hold.
 */
#include "sales_reports/screens/T_frmVendasMensal.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/LimpezaTexto.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/report/ListReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/Vendedores.h"
#include "sales_reports/screens/T_frmGrafVendMensal.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

Connection& conexaoMensal()
{
    return _dm().ConnecDm;
}

QString moedaMensal(Currency v)
{
    return QStringLiteral("R$") + v.format(u"##,##0.00");
}

// Only a zero cost with a non-zero sale is caught here: a sale of 150.00 at cost 0.00 gives "sem
// custo", while a month with neither sale nor cost goes on to vendasmensal::margem like the
// others.
QString margemTexto(Currency venda, Currency custo)
{
    // A month that sold at no recorded cost has no margin over its cost: said, not shown as 00.00%.
    if (custo == Currency() && venda != Currency())
        return QStringLiteral("sem custo");
    return report::TextReport::formatMask(QStringLiteral("00.00%"), vendasmensal::margem(venda, custo)).trimmed();
}

} // namespace

T_frmVendasMensal::T_frmVendasMensal(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmVendasMensal"));
    setWindowTitle(QStringLiteral("Vendas Mensais"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    cboFilial->addItem(QStringLiteral("Todas"));
    // Also shortens a chosen item, since an editable combo returns the text of its edit line:
    // picking "00001 CENTRO" leaves "00001" as currentText(). "Todas" fits exactly in the five
    // characters.
    cboFilial->lineEdit()->setMaxLength(5);
    cboFilial->installEventFilter(this);
    txtAno = new QSpinBox(this);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    // The range must come before the value. A new QSpinBox stops at 99, so a year such as 2024 set
    // first would be cut to 99 and then raised to 1980 by the range.
    txtAno->setRange(1980, 2099);
    txtAno->setValue(relogio::agora().date().year());
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    topo->addWidget(cboFilial);
    topo->addWidget(new QLabel(QStringLiteral("Ano:"), this));
    topo->addWidget(txtAno);
    lblPerdas = new QLabel(QStringLiteral("Venda sem abater perdas e doações"), this);
    lblPerdas->setStyleSheet(QStringLiteral("background: yellow;"));
    topo->addWidget(lblPerdas);
    topo->addStretch();
    raiz->addLayout(topo);
    // Row 0 holds the titles, rows 1 to 12 the months and row 15 the total; rows 13 and 14 stay
    // blank as a gap. preencherGrade writes to these fixed positions, so the row count and its
    // indexes change together.
    StringGrid1 = new QTableWidget(16, 5, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 5; ++c)
        StringGrid1->setColumnWidth(c, 125);
    for (int r = 0; r < 16; ++r)
        StringGrid1->setRowHeight(r, 20);
    // With both scroll bars off, a cell outside the widget could not be reached by scrolling, so
    // the minimum size holds the whole grid: 5 columns of 125 plus 4 gives 629, and 16 rows of 20
    // plus 4 gives 324.
    StringGrid1->setMinimumSize(5 * 125 + 4, 16 * 20 + 4);
    raiz->addWidget(StringGrid1);
    auto* botoes = new QHBoxLayout;
    btProcessaVendas = new QPushButton(QStringLiteral("Processar vendas ..."), this);
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btGrafico = new QPushButton(QStringLiteral("&Gráficos"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // meses_ has no figures to print or chart yet; Somar turns these two on.
    btImprimir->setEnabled(false);
    btGrafico->setEnabled(false);
    for (QPushButton* b : {btProcessaVendas, btImprimir, btGrafico, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(btProcessaVendas, &QPushButton::clicked, this, &T_frmVendasMensal::btProcessaVendasClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmVendasMensal::Imprimir);
    connect(btGrafico, &QPushButton::clicked, this, &T_frmVendasMensal::btGraficoClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmVendasMensal::primeiraExibicao()
{
    ui::comErroMostrado([&] {
        // Disabling this one button is enough to close the other two to the operator, because
        // printing and charting wait for a sum.
        if (!acesso::temDireito(QStringLiteral("relvendas")))
            btProcessaVendas->setEnabled(false);
    });
}

bool T_frmVendasMensal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible())
        ui::comErroMostrado([&] { cboFilialEnter(); });
    return ui::Form::eventFilter(watched, event);
}

// Rebuilds the list and goes back to "Todas", so moving into the box from another field starts the
// choice afresh. The query runs before clear(), which keeps the old items if it throws.
void T_frmVendasMensal::cboFilialEnter()
{
    const DataSet d =
        conexaoMensal().select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    cboFilial->clear();
    cboFilial->addItem(QStringLiteral("Todas"));
    for (int i = 0; i < d.recordCount(); ++i)
        cboFilial->addItem(d.value(i, 0).toString() + u' ' + d.value(i, 1).toString());
    cboFilial->setCurrentIndex(0);
}

void T_frmVendasMensal::btProcessaVendasClick()
{
    if (cboFilial->currentText() == QLatin1String("Selecione uma filial...")) {
        mensagem = QStringLiteral("Selecione uma filial !");
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        return;
    }
    // Somar enables these three again as its last step. If it throws, that step is not reached, so
    // print and chart stay off and only the close button is restored below.
    for (QPushButton* b : {btImprimir, btGrafico, btFechar})
        b->setEnabled(false);
    const bool ok = ui::comErroMostrado([&] { Somar(); });
    // A failed summing leaves the window closable.
    btFechar->setEnabled(true);
    if (ok)
        preencherGrade();
}

// With SomarQuery on, the statement and its values are rebuilt from the year, the branch text and
// codigo, overwriting the fields. With it off, both are used as they stand, so whoever sets
// MemoSql must set the matching valoresSql as well.
void T_frmVendasMensal::Somar()
{
    if (SomarQuery) {
        const auto q = vendasmensal::consulta(txtAno->value(), cboFilial->currentText(), codigo);
        MemoSql = q.sql;
        valoresSql = q.valores;
    }
    // Cleared first so that a sum that throws leaves empty months rather than the figures of the
    // previous run.
    meses_ = vendasmensal::Meses{};
    meses_ = vendasmensal::somar(conexaoMensal(), MemoSql, valoresSql);
    for (QPushButton* b : {btImprimir, btGrafico, btFechar})
        b->setEnabled(true);
}

void T_frmVendasMensal::preencherGrade()
{
    // Deletes the items of the previous run; the grid takes ownership of the new ones, so nothing
    // here frees them.
    StringGrid1->clearContents();
    const auto cel = [this](int r, int c, const QString& t) { StringGrid1->setItem(r, c, new QTableWidgetItem(t)); };
    const QStringList titulos = {QStringLiteral("Mês"), QStringLiteral("Venda "), QStringLiteral("Custo "),
                                 QStringLiteral("Lucro + R$"), QStringLiteral("Margem de Lucro")};
    for (int c = 0; c < 5; ++c)
        cel(0, c, titulos[c]);
    // The month index starts at 0 and the title takes row 0, hence m + 1: m = 0 lands in row 1 and
    // m = 11 in row 12. The names and both arrays share that index.
    for (int m = 0; m < 12; ++m) {
        const Currency v = meses_.venda[size_t(m)];
        const Currency c = meses_.custo[size_t(m)];
        cel(m + 1, 0, vendasmensal::mesesGrade()[m]);
        cel(m + 1, 1, moedaMensal(v));
        cel(m + 1, 2, moedaMensal(c));
        cel(m + 1, 3, moedaMensal(v - c));
        cel(m + 1, 4, margemTexto(v, c));
    }
    // The total profit is total sales less total cost, which equals the sum of the monthly
    // profits. The margin cell of this row is left empty.
    cel(15, 0, QStringLiteral("TOTAL"));
    cel(15, 1, moedaMensal(meses_.totalVenda()));
    cel(15, 2, moedaMensal(meses_.totalCusto()));
    cel(15, 3, moedaMensal(meses_.totalVenda() - meses_.totalCusto()));
}

// Lays out the months already held in meses_ on a page 80 columns wide, each text placed by row
// and column.
void T_frmVendasMensal::Imprimir()
{
    ui::comErroMostrado([&] {
        report::TextReport r;
        r.setTitle(QStringLiteral("Relatório Mensal de Vendas"));
        report::ListFrame f;
        f.rodapeTitulo = glb_titulo;
        f.rodapeVersao = glb_versao;
        // The lambda holds its own copy of the frame, so the title and version have to be filled
        // in before this line; later changes to f would not reach the footer.
        r.setFooter([f](report::TextReport& rep) { report::printListFooter(rep, f); });
        r.open();
        // Texts that may carry accents, such as names, month titles and headings, pass through
        // this before printing; plain literals are printed directly.
        const auto sa = [](const QString& s) { return RemoveAcentos(s); };
        const QDateTime agora = relogio::agora();
        const QString mascara = QStringLiteral("R$##,###,##0.00");
        r.print(1, 1, sa(vendedores::fantasia(conexaoMensal(), glb_filial)), report::Bold | report::Expanded);
        r.print(2, 1, sa(QStringLiteral("RELATÓRIO MENSAL DE VENDAS - ") + QString::number(txtAno->value())),
                report::Bold);
        r.printRight(2, 80, sa(QStringLiteral("Loja: ") + cboFilial->currentText()));
        r.print(3, 1, sa(QStringLiteral("Op.:") + glb_operador));
        r.printRight(3, 80,
                     QStringLiteral("data : ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" | ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
        r.print(4, 1, QString(80, u'='));
        r.print(5, 1,
                sa(QStringLiteral("[ MÊS            ][     VENDAS     ][    CUSTOS      ][    LUCRO   ][ MARGEM ]")),
                report::Bold);
        r.print(6, 1, QString(80, u'-'));
        // The months take rows 7 to 18 (7 + 11), row 19 stays blank, and the closing rule and
        // totals have fixed rows 20 and 21. Another heading line would shift all of them.
        for (int m = 0; m < 12; ++m) {
            const Currency v = meses_.venda[size_t(m)];
            const Currency c = meses_.custo[size_t(m)];
            r.print(7 + m, 2, sa(vendasmensal::mesesListagem()[m]), report::Bold);
            // The amounts are placed at columns 18, 35 and 52, 17 apart, for a mask 15 characters
            // wide, which leaves two blanks between them. The third ends before the margin at 72;
            // a longer mask needs new columns here and in the totals.
            r.printValue(7 + m, 18, mascara, v);
            r.printValue(7 + m, 35, mascara, c);
            r.printValue(7 + m, 52, mascara, v - c);
            r.print(7 + m, 72, margemTexto(v, c));
        }
        r.print(20, 1, QString(80, u'-'));
        r.print(21, 2, QStringLiteral("TOTAIS......:"), report::Bold);
        r.printValue(21, 18, mascara, meses_.totalVenda());
        r.printValue(21, 35, mascara, meses_.totalCusto());
        r.printValue(21, 52, mascara, meses_.totalVenda() - meses_.totalCusto());
        r.close();
        report::PrintOptions o;
        o.usePrintManager = false;
        report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia"), this);
    });
}

void T_frmVendasMensal::btGraficoClick()
{
    // The chart gets the months already summed, along with the text vendasLidas derives from
    // diasEncerrados. It can live on the stack because showModal returns only after the window is
    // closed.
    T_frmGrafVendMensal g(meses_, this, vendasmensal::vendasLidas(diasEncerrados));
    g.showModal();
}
