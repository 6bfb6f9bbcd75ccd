/*
 * Loads one year's monthly profit for a branch or for all of them, shows it in a grid and sends it
 * to a spreadsheet or a landscape page. processar is the centre: it fills the grid and keeps the
 * same months in meses_, and only then are export and print enabled. The export writes its amounts
 * from meses_ so that they stay numbers, while printing copies the texts of the grid. The rights
 * are checked once, when the screen is first shown, and processar relies on that stored answer.
 */
#include "analysis/screens/T_frmAnaliseFinanceira.h"

#include "analysis/screens/MolduraRelatorio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/xlsx/Planilha.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace gerencial;

// Row 0 of the grid holds the headings as ordinary cells, with Qt's own headers hidden. That lets
// celula read them like any other cell, and both the export and the printed page take their
// headings from there.
T_frmAnaliseFinanceira::T_frmAnaliseFinanceira(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Análise Financeira - Lucro líquido"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    auto* rf = new QLabel(QStringLiteral("Escolha uma filial :"), this);
    rf->setBuddy(cboFilial);
    txtAno = new QSpinBox(this);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    // The spin box clamps to this range, so the year passed to the query is always between 1980
    // and 2100.
    txtAno->setRange(1980, 2100);
    auto* ra = new QLabel(QStringLiteral("Ano :"), this);
    ra->setBuddy(txtAno);
    btProcessar = new QPushButton(QStringLiteral("&Processar"), this);
    topo->addWidget(rf);
    topo->addWidget(cboFilial);
    topo->addWidget(ra);
    topo->addWidget(txtAno);
    topo->addWidget(btProcessar);
    topo->addStretch();
    raiz->addLayout(topo);
    grade = new QTableWidget(13, 7, this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->horizontalHeader()->hide();
    grade->verticalHeader()->hide();
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One width and one heading per column, in the order in which processar fills the cells. The
    // widths add up to 700, which fits the minimum width of 720 set below.
    const int larguras[] = {100, 90, 90, 90, 90, 120, 120};
    const char* const titulos[] = {"Mês", "Vendas", "Custos", "Fixa", "Variável", "Total Despesas", "Lucro Líquido"};
    for (int c = 0; c < 7; ++c) {
        grade->setColumnWidth(c, larguras[c]);
        grade->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(titulos[c])));
    }
    for (int r = 0; r < 13; ++r)
        grade->setRowHeight(r, 19);
    grade->setMinimumWidth(720);
    raiz->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    btExcel = new QPushButton(QStringLiteral("E&xcel"), this);
    btExcel->setToolTip(QStringLiteral("Exportar para Excel"));
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btImprimir->setToolTip(QStringLiteral("Imprimir relatório"));
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setToolTip(QStringLiteral("Fechar janela"));
    // Both stay disabled until processar has filled meses_ and the grid.
    btExcel->setEnabled(false);
    btImprimir->setEnabled(false);
    botoes->addWidget(btExcel);
    botoes->addWidget(btImprimir);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);
    connect(btProcessar, &QPushButton::clicked, this, [this] { processar(); });
    connect(btExcel, &QPushButton::clicked, this, &T_frmAnaliseFinanceira::btExcelClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmAnaliseFinanceira::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
}

// Runs the rights check and the branch query under one error handler. If the check itself fails,
// permitido_ keeps its initial false and the screen is refused; if only the query fails, the
// rights are already known and "Todas" is still there to choose.
void T_frmAnaliseFinanceira::primeiraExibicao()
{
    txtAno->setValue(relogio::agora().date().year());
    ui::comErroMostrado([&] {
        // Both rights are needed; either one alone is refused.
        permitido_ = acesso::temDireito(QStringLiteral("relvendas")) && acesso::temDireito(QStringLiteral("gerente"));
        cboFilial->clear();
        cboFilial->addItem(QStringLiteral("Todas"));
        const DataSet d = _dm().ConnecDm.select(
            QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        // Each entry is the code, a space and the description. filialEscolhida cuts the code off
        // the front again, so the code must stay first.
        for (int i = 0; i < d.recordCount(); ++i)
            cboFilial->addItem(d.field(i, QStringLiteral("codigofilial")).asString() + u' ' +
                               d.field(i, QStringLiteral("descricao")).asString());
    });
    // Selects the session's branch. The space in the comparison keeps a code from matching a
    // longer one that begins with it: "12 " does not match "123 Centro". With no match the box
    // stays on its first entry, "Todas".
    for (int i = 0; i < cboFilial->count(); ++i)
        if (cboFilial->itemText(i).startsWith(glb_filial + u' '))
            cboFilial->setCurrentIndex(i);
    cboFilial->setFocus();
    if (!permitido_) {
        btProcessar->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'E', {mbOk});
    }
}

// Gives the first five characters of the entry as the branch code, or a null string when "Todas"
// is chosen.
QString T_frmAnaliseFinanceira::filialEscolhida() const
{
    const QString t = cboFilial->currentText();
    return t == QStringLiteral("Todas") ? QString() : t.left(5);
}

// A cell without an item reads as empty text. This happens in the month rows before the first
// processar and in rows for which no month was returned.
QString T_frmAnaliseFinanceira::celula(int r, int c) const
{
    const QTableWidgetItem* i = grade->item(r, c);
    return i ? i->text() : QString();
}

// Checks permitido_ itself because it is public and can be called without the button. The months
// are loaded into a local vector before the grid is touched, so a failed query returns false with
// the old grid and meses_ unchanged.
bool T_frmAnaliseFinanceira::processar()
{
    if (!permitido_)
        return false;
    std::vector<MesLucro> meses;
    if (!ui::comErroMostrado(
            [&] { meses = lucroLiquidoMensal(_dm().ConnecDm, txtAno->value(), filialEscolhida()); }))
        return false;
    const QColor listra(223, 239, 255);
    // Removes the month rows but not the headings in row 0. takeItem hands the item over to the
    // caller, hence the delete; for an empty cell it returns null, which delete accepts. Rows
    // without a new month thus stay blank.
    for (int r = 1; r < 13; ++r)
        for (int c = 0; c < 7; ++c)
            delete grade->takeItem(r, c);
    int r = 1;
    for (const MesLucro& m : meses) {
        // The grid has room for twelve months below the headings; further ones are dropped here,
        // and meses_ is cut to the same twelve below.
        if (r > 12)
            break;
        // The second argument is the base of the percentage. Costs and expenses are measured
        // against the month's sales, but the profit in the last column against the total expenses.
        // exportar repeats these pairs, so change both together.
        const QString textos[] = {m.rotulo,
                                  m.vendas.format(u"###,###,##0.00"),
                                  comPercentual(m.custos, m.vendas),
                                  comPercentual(m.fixa, m.vendas),
                                  comPercentual(m.variavel, m.vendas),
                                  comPercentual(m.totalDespesas(), m.vendas),
                                  comPercentual(m.lucro(), m.totalDespesas())};
        for (int c = 0; c < 7; ++c) {
            auto* it = new QTableWidgetItem(textos[c]);
            // Shades rows 2, 4 and so on up to 12, leaving the month names in column 0 plain.
            if (r % 2 == 0 && c > 0)
                it->setBackground(listra);
            grade->setItem(r, c, it);
        }
        ++r;
    }
    // Keeps just the months the grid shows, so the export has the same rows.
    meses_ = meses;
    if (meses_.size() > 12)
        meses_.resize(12);
    btExcel->setEnabled(true);
    btImprimir->setEnabled(true);
    return true;
}

// An empty path means that no file was chosen, and nothing is written.
void T_frmAnaliseFinanceira::btExcelClick()
{
    const QString caminho = ui::escolherArquivoSalvar(this, QStringLiteral("Exportar para Excel"),
                                                      QStringLiteral("Planilha (*.xlsx)"), QStringLiteral("xlsx"),
                                                      QStringLiteral("lucroliquido.xlsx"));
    if (!caminho.isEmpty())
        exportar(caminho);
}

// Writes the workbook, reports the result and opens the file. The workbook lives inside the try
// block, so it is destroyed before an error message appears; the message of success and the
// opening are reached only after fechar has returned without an exception.
void T_frmAnaliseFinanceira::exportar(const QString& caminho)
{
    try {
        xlsx::Planilha p(caminho, QStringLiteral("Lucro Líquido"));
        p.titulo(QStringLiteral("TOLV.net - Análise Financeira ( Lucro Líquido )"));
        // The heading A1:E1: Verdana 12, bold italic, blue on light blue; B and C wide, E a little.
        xlsx::Formato cabecalho;
        cabecalho.fonte = QStringLiteral("Verdana");
        cabecalho.tamanho = 12;
        cabecalho.negrito = cabecalho.italico = true;
        cabecalho.cor = 0x0000FF;
        cabecalho.fundo = 0x9CCFFF; // RGB(156,207,255)
        p.formatar(0, 0, 0, 4, cabecalho);
        p.larguraColuna(1, 27);
        p.larguraColuna(2, 27);
        p.larguraColuna(4, 16);
        p.alturaLinha(0, 25);
        p.texto(0, 0, QStringLiteral("Análise Financeira  "));
        p.texto(0, 1, QStringLiteral("( lucro líquido )"));
        p.texto(0, 2, QString::number(txtAno->value()) + QStringLiteral("  filial : ") + cboFilial->currentText());
        // The grid, header row included, from row 2 (0-based 2 is the sheet's row 3): the headings and
        // the months as texts, the amounts as number cells shown as the grid shows them, the
        // percentage after the amount ("1,234.50 (%12.34)") a text of the cell's number format.
        for (int c = 0; c < 7; ++c)
            p.texto(2, c, celula(0, c));
        // Month i goes to 0-based row i + 3, just below the headings: the first month is on the
        // sheet's row 4 and a twelfth on row 15.
        for (size_t i = 0; i < meses_.size(); ++i) {
            const MesLucro& m = meses_[i];
            const int r = int(i) + 3;
            p.texto(r, 0, m.rotulo);
            p.numero(r, 1, m.vendas, QStringLiteral("#,##0.00"), m.vendas.format(u"###,###,##0.00"));
            // Amount and percentage base for columns 2 to 6, in the same order as the grid.
            const std::pair<Currency, Currency> comBase[] = {{m.custos, m.vendas},
                                                             {m.fixa, m.vendas},
                                                             {m.variavel, m.vendas},
                                                             {m.totalDespesas(), m.vendas},
                                                             {m.lucro(), m.totalDespesas()}};
            for (int c = 0; c < 5; ++c) {
                const auto [v, base] = comBase[c];
                // The percentage is put in quotes inside the number format, so it is only shown
                // and the cell's value remains the amount. With a percentage of 25.00 the format
                // becomes #,##0.00" (%25.00)". It is fixed text: editing the amount in the sheet
                // does not change it.
                const QString pct = QStringLiteral(" (%") + percentualSobre(v, base).format(u"##0.00") + u')';
                p.numero(r, c + 2, v, QStringLiteral("#,##0.00\"") + pct + u'"', comPercentual(v, base));
            }
        }
        p.fechar();
    } catch (const std::exception& e) {
        // Returns after the message, so a file that failed to be written is neither announced as
        // exported nor opened.
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar exportar para Excel ! ") + QString::fromUtf8(e.what()),
                                 u'E', {mbOk});
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Dados exportados!"), u'I', {mbOk});
    ui::abrirEndereco(QUrl::fromLocalFile(caminho));
}

// Draws the grid on a single page and opens the preview. The texts come from the cells as
// displayed, so percentages and headings need no formatting here.
void T_frmAnaliseFinanceira::btImprimirClick()
{
    using namespace report;
    ui::comErroMostrado([&] {
        const Moldura m = molduraDaSessao(QStringLiteral("Análise Financeira"), glb_filial);
        Document doc;
        doc.title = QStringLiteral("Análise Financeira - Lucro Líquido");
        // The size is in points, 1/72 inch: 841.89 by 595.28 is 297 by 210 mm.
        Page& p = doc.addPage(841.89, 595.28); // A4 landscape
        const Font titulo{FontFamily::Helvetica, 12, true};
        const Font normal{FontFamily::Helvetica, 12};
        const Font pequeno{FontFamily::Helvetica, 9};
        p.text(1, 1, m.fantasia, titulo);
        p.text(1, 1.5, QStringLiteral("ANÁLISE FINANCEIRA -  Lucro Líquido "), titulo);
        p.text(1, 2, QStringLiteral("Filial : ") + cboFilial->currentText() + QStringLiteral("  Ano :") +
                         QString::number(txtAno->value()),
               normal);
        p.text(21, 1, QStringLiteral("Data/Hora : ") + relogio::agora().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
               pequeno);
        p.text(1, 2.5, QStringLiteral("Op.:") + glb_operador, pequeno);
        p.text(1, 3, QString(250, u'-'), pequeno);
        for (int r = 0; r < 13; ++r)
            for (int c = 0; c < 7; ++c)
                if (!celula(r, c).isEmpty()) {
                    // Columns are 3.5 apart and rows 1 apart, starting at 1 and 4: the last column
                    // begins at 22 and the last month stands at 16. Empty cells are skipped and
                    // add nothing to the page.
                    p.text(1 + 3.5 * c, 4 + r, celula(r, c), pequeno);
                    // Colours the headings red. ops.back() is the text just added, so this must
                    // directly follow the p.text call; std::get throws if the last operation is
                    // not a TextOp.
                    if (r == 0)
                        std::get<TextOp>(p.ops.back()).colour = Qt::red;
                }
        PreviewWindow::preview(doc, PrintOptions{}, doc.title, this);
    });
}
