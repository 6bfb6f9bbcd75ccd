/*
 * Shows sales, costs, margin and net profit per branch for one year, and prints the table or
 * exports it to a spreadsheet. primeiraExibicao settles the access rights and fills the branch
 * list; processar then runs the query, keeps the rows in linhas_ and fills the grid. Printing and
 * export read linhas_ and not the grid, so they do nothing until a query has returned rows. Row 0
 * of the grid holds the titles, so grid row n shows linhas_[n - 1]. Grid, report and spreadsheet
 * each add up their own totals from the unformatted values.
 */
#include "analysis/screens/T_frmAnaliseLucroLiquidoAnual.h"

#include "analysis/ContasGeradas.h"
#include "analysis/screens/MolduraRelatorio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/xlsx/Planilha.h"
#include "platform/db/TextoDoErro.h"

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

namespace {

// Without a margin the result is an empty string, prefix included, so the cell stays blank instead
// of showing a lone percent sign.
QString margemTexto(const LucroFilial& l, const QString& prefixo, const QString& mascara)
{
    const auto m = l.margem();
    return m ? prefixo + m->format(mascara) : QString();
}

} // namespace

// Builds the widgets only and makes no query. The "Todas" entry added here is a placeholder that
// primeiraExibicao clears before it fills in the real list.
T_frmAnaliseLucroLiquidoAnual::T_frmAnaliseLucroLiquidoAnual(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Lucro Líquido Sintético Anual"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->addItem(QStringLiteral("Todas"));
    auto* rf = new QLabel(QStringLiteral("Escolha uma filial :"), this);
    rf->setBuddy(cboFilial);
    txtAno = new QSpinBox(this);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    // The spin box clamps to this range, so processar cannot receive a year outside 1980 to 2100.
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
    // The built-in headers are hidden and an ordinary first row carries the titles. That is why
    // data rows start at 1 and processar never removes row 0.
    grade = new QTableWidget(1, 6, this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->horizontalHeader()->hide();
    grade->verticalHeader()->hide();
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widths add up to 680, which fits the minimum width of 700 set below. Both arrays must
    // keep one entry per column.
    const int larguras[] = {100, 120, 120, 120, 100, 120};
    const char* const titulos[] = {"Filial", "Qtd.Total", "Venda R$", "Custos R$", "Margem %", "Lucro R$"};
    for (int c = 0; c < 6; ++c) {
        grade->setColumnWidth(c, larguras[c]);
        grade->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(titulos[c])));
    }
    grade->setRowHeight(0, 20);
    grade->setMinimumWidth(700);
    raiz->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    lblFilial = new QLabel(this);
    lblFilial->setObjectName(QStringLiteral("lblFilial"));
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setToolTip(QStringLiteral("Fechar janela"));
    btExcel = new QPushButton(QStringLiteral("E&xcel"), this);
    btExcel->setToolTip(QStringLiteral("Exportar para Excel"));
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btImprimir->setToolTip(QStringLiteral("Imprimir relatório"));
    botoes->addWidget(lblFilial, 1);
    botoes->addWidget(btFechar);
    botoes->addWidget(btExcel);
    botoes->addWidget(btImprimir);
    raiz->addLayout(botoes);
    connect(btProcessar, &QPushButton::clicked, this, [this] { processar(); });
    connect(btImprimir, &QPushButton::clicked, this, &T_frmAnaliseLucroLiquidoAnual::btImprimirClick);
    connect(btExcel, &QPushButton::clicked, this, &T_frmAnaliseLucroLiquidoAnual::btExcelClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
    // cellClicked covers a click on the cell that is already current, and currentCellChanged
    // covers moves by keyboard. A click on another cell fires both and simply repeats the lookup.
    connect(grade, &QTableWidget::cellClicked, this, [this](int r, int) { gradeClicada(r); });
    connect(grade, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) { gradeClicada(r); });
}

// Prepares year, rights and branch list. The part that uses the database runs inside
// comErroMostrado; the focus and the refusal below it are handled afterwards in any case.
void T_frmAnaliseLucroLiquidoAnual::primeiraExibicao()
{
    txtAno->setValue(glb_data.year());
    ui::comErroMostrado([&] {
        // Both rights are required. The result is kept because processar tests it again, whatever
        // the state of the button.
        permitido_ = acesso::temDireito(QStringLiteral("relvendas")) && acesso::temDireito(QStringLiteral("gerente"));
        Connection& c = _dm().ConnecDm;
        // An operator tied to one branch sees only his own.
        const bool todas = operadorDeTodasAsFiliais(c, glb_operador);
        // The where clause and its parameter depend on the same flag and must change together, or
        // the placeholder and the bound values would no longer match.
        const DataSet d = c.select(QStringLiteral("select codigofilial, descricao from filiais") +
                                       (todas ? QString() : QStringLiteral(" where codigofilial = :f")) +
                                       QStringLiteral(" order by codigofilial"),
                                   todas ? Params{} : Params{{QStringLiteral("f"), glb_filial}});
        cboFilial->clear();
        if (todas)
            cboFilial->addItem(QStringLiteral("Todas"));
        // The code leads the entry because processar takes the first five characters: "00001
        // Centro" gives "00001".
        for (int i = 0; i < d.recordCount(); ++i)
            cboFilial->addItem(d.field(i, QStringLiteral("codigofilial")).asString() + u' ' +
                               d.field(i, QStringLiteral("descricao")).asString());
        cboFilial->setCurrentIndex(0);
    });
    cboFilial->setFocus();
    if (!permitido_) {
        btProcessar->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'E', {mbOk});
    }
}

// Returns true only when the query succeeded and the grid was refilled. Without permission, with
// an empty branch list or after an error it returns false and leaves grid and linhas_ as they
// were.
bool T_frmAnaliseLucroLiquidoAnual::processar()
{
    if (!permitido_ || cboFilial->count() == 0)
        return false;
    const QString t = cboFilial->currentText();
    // "Todas" turns into an empty filter; any other entry is cut down to its branch code.
    const QString filial = t == QStringLiteral("Todas") ? QString() : t.left(5);
    // The query fills a local list, so a failure halfway cannot damage the rows that printing and
    // export still use.
    std::vector<LucroFilial> linhas;
    if (!ui::comErroMostrado([&] { linhas = lucroAnualPorFilial(_dm().ConnecDm, txtAno->value(), filial); }))
        return false;
    linhas_ = linhas;
    ano_ = txtAno->value();
    // Shrinking to the title row first deletes the old cells. The total row leaves two columns
    // unset, and without this step they could keep text from an earlier result.
    grade->setRowCount(1);
    // One row for the titles and one for the totals: three branches give five rows, with the total
    // in row 4.
    grade->setRowCount(int(linhas.size()) + 2);
    Currency venda, custos, lucro;
    const auto cel = [this](int r, int c, const QString& s) { grade->setItem(r, c, new QTableWidgetItem(s)); };
    int r = 1;
    for (const LucroFilial& l : linhas) {
        cel(r, 0, l.filial);
        cel(r, 1, l.quantidade.format(u"######.00"));
        cel(r, 2, l.venda.format(u"###,###,##0.00"));
        cel(r, 3, l.custos.format(u"###,###,##0.00"));
        cel(r, 4, margemTexto(l, QStringLiteral("% "), QStringLiteral("###,##0.00")));
        cel(r, 5, l.lucro().format(u"###,###,##0.00"));
        venda += l.venda;
        custos += l.custos;
        lucro += l.lucro();
        ++r;
    }
    // After the loop r is the first free row. Quantity and margin get no total.
    cel(r, 0, QStringLiteral("Total..."));
    cel(r, 2, venda.format(u"###,###,##0.00"));
    cel(r, 3, custos.format(u"###,###,##0.00"));
    cel(r, 5, lucro.format(u"###,###,##0.00"));
    // Rows that were just added have the default height, so the fixed height is applied again to
    // the whole grid.
    for (int i = 0; i < grade->rowCount(); ++i)
        grade->setRowHeight(i, 20);
    return true;
}

// Shows the name of the branch in the given grid row. The title row, the total row and -1, which
// Qt sends when no cell is current, all clear the label; so does a failed lookup. With three
// branches, rows 1 to 3 are valid and row 4 is the total.
void T_frmAnaliseLucroLiquidoAnual::gradeClicada(int linha)
{
    QString nome;
    if (linha >= 1 && linha <= int(linhas_.size()))
        ui::comErroMostrado([&] { nome = nomeDaFilial(_dm().ConnecDm, linhas_[size_t(linha - 1)].filial); });
    lblFilial->setText(QStringLiteral("  ") + nome);
}

// Lays the rows out as an 80-column text report and shows it. The columns 10, 25, 40, 55 and 70
// recur in the titles, the branch lines and the totals, so a column has to be moved in all of
// them.
void T_frmAnaliseLucroLiquidoAnual::btImprimirClick()
{
    if (linhas_.empty())
        return;
    using namespace report;
    ui::comErroMostrado([&] {
        const Moldura m = molduraDaSessao(QStringLiteral("Lucro Líquido Sintético Anual"), glb_filial);
        TextReport r = novoRelatorio(m, Variante::SemEventosComRodape);
        r.setDefaultPitch(12, 82);
        r.open();
        r.print(1, 1, m.fantasia, Bold | Expanded);
        r.printRight(1, 80, QStringLiteral("Data:  ") + glb_data.toString(QStringLiteral("dd/MM/yyyy")));
        r.print(2, 1, m.titulo, Bold);
        // The time comes from the frame built above, while the date two lines earlier is the
        // program's own glb_data.
        r.printRight(2, 80, QStringLiteral("Hora:   ") + m.agora.time().toString(QStringLiteral("hh:mm:ss")));
        r.printRight(3, 80, QStringLiteral("Op.:") + glb_operador);
        r.print(4, 1, QString(80, u'-'));
        r.print(5, 1, QStringLiteral("Filial"));
        r.print(5, 10, QStringLiteral("Qtd Total"));
        r.print(5, 25, QStringLiteral("Venda R$"));
        r.print(5, 40, QStringLiteral("Custos R$"));
        r.print(5, 55, QStringLiteral("Margem %"));
        r.print(5, 70, QStringLiteral("Lucro R$"));
        r.print(6, 1, QString(80, u'-'));
        const QString mascara = QStringLiteral("##,###,##0.00");
        Currency venda, custos, lucro;
        int l = 7;
        for (const LucroFilial& f : linhas_) {
            r.print(l, 1, f.filial);
            r.printValue(l, 10, mascara, f.quantidade);
            r.printValue(l, 25, mascara, f.venda);
            r.printValue(l, 40, mascara, f.custos);
            // A branch without a margin leaves this column blank, as in the grid.
            if (const auto mg = f.margem())
                r.printValue(l, 55, QStringLiteral("###,##0.00"), *mg);
            r.printValue(l, 70, mascara, f.lucro());
            venda += f.venda;
            custos += f.custos;
            lucro += f.lucro();
            ++l;
        }
        r.print(l, 1, QString(80, u'-'));
        ++l;
        r.print(l, 1, QStringLiteral("Total ...  "));
        r.printValue(l, 25, mascara, venda);
        r.printValue(l, 40, mascara, custos);
        r.printValue(l, 70, mascara, lucro);
        // The report is closed before it is handed over for display, so the viewer gets it with
        // the totals included.
        r.close();
        mostrarRelatorio(r, this);
    });
}

void T_frmAnaliseLucroLiquidoAnual::btExcelClick()
{
    if (linhas_.empty())
        return;
    // An empty path means that no file was chosen, and then nothing is exported.
    const QString caminho = ui::escolherArquivoSalvar(this, QStringLiteral("Exportar para Excel"),
                                                      QStringLiteral("Planilha (*.xlsx)"), QStringLiteral("xlsx"),
                                                      QStringLiteral("lucroanual.xlsx"));
    if (!caminho.isEmpty())
        exportar(caminho);
}

// Writes the rows to the given path, reports the outcome and opens the result. It tests linhas_
// itself and so does not rely on the check in btExcelClick.
void T_frmAnaliseLucroLiquidoAnual::exportar(const QString& caminho)
{
    if (linhas_.empty())
        return;
    try {
        // All names are looked up before the spreadsheet object is created, so a failed lookup
        // ends the export before any writing starts. The list runs parallel to linhas_.
        std::vector<QString> nomes;
        for (const LucroFilial& l : linhas_)
            nomes.push_back(nomeDaFilial(_dm().ConnecDm, l.filial));
        xlsx::Planilha p(caminho, QStringLiteral("Lucro Anual"));
        p.titulo(QStringLiteral("TOLV.net - Venda de Produtos"));
        // The first "Filial" column holds the code, the second the name.
        const char* const cab[] = {"Filial", "Filial", "Qtd. Total", "Vendas R$", "Custos R$", "Margem %", "Lucro R$"};
        for (int c = 0; c < 7; ++c)
            p.texto(0, c, QString::fromUtf8(cab[c]));
        // Quantities, amounts and the margin are number cells; a margin without a cost stays empty.
        Currency venda, custos, lucro;
        // Row 0 has the titles, so sheet row r belongs to nomes[r - 1].
        int r = 1;
        for (const LucroFilial& l : linhas_) {
            p.texto(r, 0, l.filial);
            p.texto(r, 1, nomes[size_t(r - 1)]);
            p.numero(r, 2, l.quantidade);
            p.numero(r, 3, l.venda);
            p.numero(r, 4, l.custos);
            if (const auto m = l.margem())
                p.numero(r, 5, *m);
            p.numero(r, 6, l.lucro());
            venda += l.venda;
            custos += l.custos;
            lucro += l.lucro();
            ++r;
        }
        // r now points just below the last branch. As in the grid, quantity and margin have no
        // total.
        p.texto(r, 0, QStringLiteral("Totais"));
        p.numero(r, 3, venda);
        p.numero(r, 4, custos);
        p.numero(r, 6, lucro);
        // Closing stays inside the try block, so an exception raised while finishing the file is
        // reported as a failed export and not followed by the success message.
        p.fechar();
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar exportar para Excel ! ") + db::textoAoOperador(e), u'E',
                                 {mbOk});
        return;
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar exportar para Excel ! ") + QString::fromUtf8(e.what()),
                                 u'E', {mbOk});
        return;
    }
    // Reached only when no exception occurred, since both handlers return. The path is turned into
    // a local file URL because abrirEndereco is given a URL and not a path.
    T_frmMensagens::Mensagem(QStringLiteral("Dados exportados!"), u'I', {mbOk});
    ui::abrirEndereco(QUrl::fromLocalFile(caminho));
}
