/*
 * Produces what a user-designed layout prints: camposGerador fetches the field rows,
 * RetStringDataset builds one field's text from source rows the caller has already read, and
 * TipoFonte turns its font code into style flags. After the first query the database is not
 * touched again.
 */
#include "printing/Gerador.h"

#include <QDate>
#include <QHash>

namespace printing {

// inc settles the order of fields that share a line and column, so the same layout comes out in
// the same order each time.
DataSet camposGerador(Connection& c, qint64 relatorio)
{
    return c.select(QStringLiteral("select * from geradordetalhe where relatorio = :r order by linha, coluna, inc"),
                    {{QStringLiteral("r"), relatorio}});
}

QString textoDaColuna(const DataSet* fonte, int linha, const QString& coluna)
{
    if (!fonte || linha < 0 || linha >= fonte->recordCount() || coluna.trimmed().isEmpty())
        return QString();
    // A missing column is caught by its index before the value is read, so a layout naming an
    // absent column prints a blank there.
    const int i = fonte->fieldIndex(coluna.trimmed());
    if (i < 0)
        return QString();
    const Field f = fonte->field(linha, fonte->fieldInfo(i).name);
    if (f.isNull())
        return QString();
    switch (f.type()) {
    case FieldType::Date:
        return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime:
        return f.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default:
        return f.asString();
    }
}

QString RetStringDataset(const DataSet& campos, int linha, const FontesGerador& fontes)
{
    QString texto;
    static const char* const partes[3][2] = {{"tabela", "campo"}, {"tabela2", "campo2"}, {"tabela3", "campo3"}};
    for (const auto& p : partes) {
        // Kept untrimmed, because for TEXTO the spaces of a literal are part of the output and the
        // parts join with no separator: "Total: " followed by a value keeps its gap.
        const QString campo = campos.field(linha, QString::fromLatin1(p[1])).asString();
        if (campo.isEmpty())
            continue;
        const QString tabela = campos.field(linha, QString::fromLatin1(p[0])).asString().trimmed().toUpper();
        if (tabela == QLatin1String("TEXTO"))
            texto += campo;
        else if (tabela == QLatin1String("CAIXA"))
            texto += textoDaColuna(fontes.caixa, fontes.linhaCaixa, campo);
        else if (tabela == QLatin1String("CLIENTES"))
            texto += textoDaColuna(fontes.clientes, 0, campo);
        else if (tabela == QLatin1String("FILIAIS"))
            texto += textoDaColuna(fontes.filiais, 0, campo);
        else if (tabela == QLatin1String("PRODUTOS"))
            texto += textoDaColuna(fontes.produtos, fontes.linhaProduto, campo);
    }
    return texto;
}

unsigned TipoFonte(const QString& fonte)
{
    // Combined codes are sums of the single flags, as COMP17+NEGRITO is 64 + 1 = 65. The lookup is
    // exact, so a lower-case or padded code gives 0.
    static const QHash<QString, unsigned> codigos{
        {QStringLiteral("NORMAL"), 16},          {QStringLiteral("NEGRITO"), 1},
        {QStringLiteral("SUBLINHADO"), 4},       {QStringLiteral("COMP12"), 32},
        {QStringLiteral("COMP12+NEGRITO"), 33},  {QStringLiteral("COMP17"), 64},
        {QStringLiteral("COMP17+NEGRITO"), 65},  {QStringLiteral("COMP20"), 128},
        {QStringLiteral("COMP20+NEGRITO"), 129}, {QStringLiteral("EXPANDIDO"), 8},
        {QStringLiteral("EXP+NEGRITO"), 9}};
    return codigos.value(fonte, 0);
}

} // namespace printing
