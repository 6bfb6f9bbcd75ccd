/*
 * Lays out the branches as a table of five columns, one line per row of the given data set. The
 * column titles are hung on the frame as the rest of its header, and the loop prints below them at
 * matching positions. The data set is read by row index, so its current row is not moved.
 */
#include "config/screens/RelatorioFiliais.h"

#include "core/Globals.h"
#include "core/LimpezaTexto.h"
#include "platform/report/ListReport.h"

namespace config {

report::TextReport relatorioFiliais(const DataSet& filiais)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Dados da Filial"));
    report::ListFrame f;
    f.form = report::HeaderForm::Company;
    // Row 0 is read only when it exists; an empty list prints a header without a trade name.
    f.fantasia = filiais.isEmpty() ? QString() : RemoveAcentos(filiais.field(0, QStringLiteral("fantasia")).asString());
    f.titulo = QStringLiteral("FILIAIS CADASTRADAS ");
    f.operador = glb_operador;
    f.dataTrabalho = glb_data;
    f.rodapeTitulo = glb_titulo;
    f.rodapeVersao = glb_versao;
    f.restoDoCabecalho = [](report::TextReport& t) {
        t.print(5, 1,
                QStringLiteral("[ FILIAL ][ FANTASIA                 ][CNPJ      ][  I.E.     ][ CIDADE        ]"));
        t.print(6, 1, QString(80, u'='));
        t.setLine(7);
    };
    report::useListFrame(r, f);
    r.open();
    r.setLine(7);
    for (int i = 0; i < filiais.recordCount(); ++i) {
        const int l = r.line();
        auto campo = [&](const char* c) { return RemoveAcentos(filiais.field(i, QString::fromLatin1(c)).asString()); };
        // Condensed type makes the values fit: the CNPJ has 13 columns, from 39 to 52, and a
        // punctuated one has 18 characters.
        r.print(l, 2, campo("codigofilial"), report::Condensed);
        r.print(l, 12, campo("fantasia"), report::Condensed);
        r.print(l, 39, campo("cnpj"), report::Condensed);
        r.print(l, 52, campo("inscricao"), report::Condensed);
        r.print(l, 66, campo("cidade"), report::Condensed);
        r.nextLine();
    }
    r.close();
    return r;
}

} // namespace config
