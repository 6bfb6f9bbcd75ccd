// The printouts of the supplier and manufacturer registers: the list of a tab's rows in their current
// order and the detail sheet of the current row, 80-column text pages previewed first.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/report/ListReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ErroAplicacao.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_FrmFornecedores.h"

using parceiros::Cadastro;

namespace relatorio_fornecedores {

// As wide as the 80-column page that both reports create.
const QString regua = QString(80, QLatin1Char('='));

// Runs a query on each call, so the reports read the name once up front instead of inside the page
// header.
QString fantasia()
{
    return _dm()
        .ConnecDm
        .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                {{QStringLiteral("f"), glb_filial}})
        .toString();
}

// Lines 1 to 4 of both reports: company, title and date, operator and time, rule.
void cabecalho(report::TextReport& r, const QString& empresa, const QString& titulo, const QDateTime& agora)
{
    r.print(1, 1, empresa, report::Bold | report::Expanded);
    r.print(2, 1, titulo, report::Bold);
    // Right-aligned so that the text ends at column 80, whatever its length.
    r.printRight(2, 80, QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    r.print(3, 1, QStringLiteral("Op.:") + glb_operador);
    r.printRight(3, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
    r.print(4, 1, regua);
}

void rodape(report::TextReport& r)
{
    r.print(63, 1, regua);
    // The page number is padded with zeros to three digits: page 7 prints "007" and page 12 prints
    // "012".
    r.printRight(64, 80, QStringLiteral("Página: ") + QStringLiteral("%1").arg(r.page(), 3, 10, QLatin1Char('0')));
}

} // namespace relatorio_fornecedores
using namespace relatorio_fornecedores;

// Prints one line for each row of the chosen tab's shared list. The header and footer are handed
// over as callbacks before open, so that they are in place from the first page on.
report::TextReport T_FrmFornecedores::relatorioLista(Cadastro cad)
{
    const bool forn = cad == Cadastro::Fornecedores;
    const QString empresa = fantasia();
    const QDateTime agora = relogio::agora();
    report::TextReport r(80, 66);
    r.setTitle(forn ? QStringLiteral("Listagem de  Fornecedores ") : QStringLiteral("Listagem de  Fabricantes "));
    // Captured by value because the callback is stored in the report, which is returned and so
    // outlives these locals. It also gives every page the same company name and the same time,
    // even if the list takes a while to build.
    r.setHeader([=](report::TextReport& t) {
        cabecalho(t, empresa, t.title(), agora);
        t.print(5, 1,
                forn ? QStringLiteral("[FORNECEDOR          ] [CODIGO][ CIDADE          ][TELEFONE][CONTACTO      ]")
                     : QStringLiteral("[FABRICANTE         ] [CODIGO][ CIDADE          ][TELEFONE][CONTACTO     ]"),
                report::Bold);
        t.print(6, 1, regua);
        t.setLine(7);
    });
    r.setFooter(rodape);
    r.open();
    const DataSet& d = forn ? compras::ClientDataSetFor() : compras::ClientDataSetFab();
    // Rows are read by index, which leaves the list's current row where it was; the detail sheet
    // and the screens that use the register as a picker depend on that row.
    for (int i = 0; i < d.recordCount(); ++i) {
        // Has to come before r.line() is read: a page break moves the line back to 7 through the
        // header, and a number taken earlier would belong to the previous page.
        report::breakIfFull(r, 59);
        const int l = r.line();
        auto f = [&](const char* n) { return d.field(i, QLatin1String(n)).asString(); };
        r.print(l, 2, f("empresa"), report::Condensed);
        r.print(l, 25, f("codigo"), report::Condensed);
        r.print(l, 35, f("cidade"), report::Condensed);
        r.print(l, 52, f("telefone"), report::Condensed);
        r.print(l, 62, f("contato1"), report::Condensed);
        r.nextLine();
    }
    r.close();
    return r;
}

// Prints the current row of the chosen tab's list on a single sheet. No header callback is set;
// the heading is printed directly after open, and the window title differs from the title on the
// paper.
report::TextReport T_FrmFornecedores::relatorioDetalhe(Cadastro cad)
{
    const bool forn = cad == Cadastro::Fornecedores;
    const QString empresa = fantasia();
    const QDateTime agora = relogio::agora();
    const DataSet& d = forn ? compras::ClientDataSetFor() : compras::ClientDataSetFab();
    report::TextReport r(80, 66);
    r.setTitle(forn ? QStringLiteral("Visualização dos dados do fornecedor")
                    : QStringLiteral("Visualização dos dados do fabricante"));
    r.setFooter(rodape);
    r.open();
    cabecalho(r, empresa, forn ? QStringLiteral("Detalhes do Fornecedor ") : QStringLiteral("Detalhes do Fabricante "),
              agora);
    // With an empty list or no current row, the sheet comes out with just its heading and footer.
    if (!d.isEmpty() && !d.eof()) {
        // Without a row index, field reads the current row, unlike the list report.
        auto f = [&](const char* n) { return d.field(QLatin1String(n)).asString(); };
        r.print(5, 2, QStringLiteral("Empresa  :") + f("empresa") + QStringLiteral(" /  Cod: ") + f("codigo"),
                report::Bold);
        // CNPJ and CPF are joined with nothing between them, so a row that has just one of the two
        // shows that one.
        r.print(6, 2,
                QStringLiteral("CNPJ/CPF :") + f("cgc") + f("cpf") + QStringLiteral(" / Insc. Est.: ") +
                    f("inscricao"));
        r.print(7, 2, QStringLiteral("Endereço :") + f("endereco"));
        r.print(8, 2, QStringLiteral("Bairro   :") + f("bairro"));
        r.print(9, 2,
                QStringLiteral("Cidade   :") + f("cidade") + QStringLiteral(" / UF:  ") + f("estado") +
                    QStringLiteral(" / CEP:") + f("cep"));
        r.print(10, 2, QStringLiteral("Email    :") + f("email"));
        r.print(11, 2,
                QStringLiteral("Telefone1:") + f("telefone") + QStringLiteral(" / Telefone2 :") + f("telefone2") +
                    QStringLiteral(" / Telefone3 :") + f("telefone3"));
        r.print(12, 2,
                QStringLiteral("Fax1     :") + f("fax") + QStringLiteral(" / Fax2      :") + f("fax2") +
                    QStringLiteral(" / Fax3      :") + f("fax3"));
        r.print(13, 2, QStringLiteral("Contacto1:") + f("contato1"));
        r.print(14, 2, QStringLiteral("Contacto2:") + f("contato2"));
        r.print(15, 2, QStringLiteral("Contacto3:") + f("contato3"));
        // Printed for suppliers only. The notes may span several lines in the register, and here
        // they have one, so line breaks become spaces.
        if (forn)
            r.print(16, 2, QStringLiteral("Obs......:") + f("observacao").replace(QLatin1Char('\n'), QLatin1Char(' ')),
                    report::Condensed);
    }
    r.close();
    return r;
}

// Takes a function instead of a finished report so that the queries and the layout run inside
// comErroMostrado, together with the preview. A failure in any of them is then shown to the user
// as a message, and no preview opens if the report could not be built.
static void previa(const std::function<report::TextReport()>& montar, const QString& titulo, QWidget* pai)
{
    ui::comErroMostrado([&] {
        const report::TextReport r = montar();
        report::PreviewWindow::preview(r.document(), compras::opcoesImpressao(), titulo, pai);
    });
}

void T_FrmFornecedores::BitBtn3Click()
{
    previa([this] { return relatorioLista(Cadastro::Fornecedores); }, QStringLiteral("Listagem de  Fornecedores "),
           this);
}

void T_FrmFornecedores::BitBtn16Click()
{
    previa([this] { return relatorioLista(Cadastro::Fabricantes); }, QStringLiteral("Listagem de  Fabricantes "), this);
}

void T_FrmFornecedores::btVerForClick()
{
    previa([this] { return relatorioDetalhe(Cadastro::Fornecedores); },
           QStringLiteral("Visualização dos dados do fornecedor"), this);
}

void T_FrmFornecedores::btVerFabClick()
{
    previa([this] { return relatorioDetalhe(Cadastro::Fabricantes); },
           QStringLiteral("Visualização dos dados do fabricante"), this);
}
