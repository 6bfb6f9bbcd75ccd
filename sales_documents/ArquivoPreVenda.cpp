// The writer of the pre-sale exchange file (the reader is in ImportacaoPreVenda.cpp).

#include "sales_documents/ArquivoPreVenda.h"

#include "core/LimpezaTexto.h"
#include "platform/files/Paths.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <stdexcept>

namespace documentos::prevenda {

namespace {

// Amounts with a fixed number of decimals, as the database rounds them (halves away from zero); NULL
// reads zero in its format.
QString fixoExportacao(const char* coluna, int decimais)
{
    // The inner cast rounds and the outer one fixes the text, so trailing zeros survive: with two
    // decimals 12.5 becomes "12.50" and NULL becomes "0.00". The alias repeats the column name so
    // that the value can be fetched by it. Names go into the SQL as they are, so pass only fixed
    // column names.
    return QStringLiteral("cast(cast(coalesce(%1,0) as decimal(24,%2)) as char) as %1")
        .arg(QString::fromLatin1(coluna))
        .arg(decimais);
}

// The value as the database gives it as text; NULL stays NULL (an empty element).
QString textoExportacaoColuna(const char* coluna)
{
    // Unlike fixoExportacao, this neither rounds nor replaces NULL, so it suits texts, codes and
    // amounts that must keep the column's own decimals.
    return QStringLiteral("cast(%1 as char) as %1").arg(QString::fromLatin1(coluna));
}

// Gives day, month and four-digit year: 2024-03-05 is written 05/03/2024.
QString dataExportacao(const char* coluna)
{
    // QString::arg replaces only markers with digits, so %1 is filled in twice while %d, %m and %Y
    // reach the database untouched.
    return QStringLiteral("date_format(%1,'%d/%m/%Y') as %1").arg(QString::fromLatin1(coluna));
}

// Makes a value fit for the text between two tags. Quotes are left alone, which is enough only
// because the writer puts no value inside an attribute.
QString escaparExportacao(const QString& valor)
{
    QString s = valor;
    // The ampersand must come first: done later, it would also change the ones just added, turning
    // "<" into "&amp;lt;". In this order "A&B <1>" becomes "A&amp;B &lt;1&gt;".
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return s;
}

// Adds one complete element as one entry of the list, which later becomes one line of the file.
// Only the value is escaped; the name must already be a valid tag. An empty value still produces
// its pair of tags.
void elementoExportacao(QStringList& linhas, const QString& nome, const QString& valor)
{
    linhas << QLatin1Char('<') + nome + QLatin1Char('>') + escaparExportacao(valor) + QStringLiteral("</") + nome +
                  QLatin1Char('>');
}

} // namespace

QString pastaExportacao()
{
    const QString pasta = QDir::cleanPath(paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\exportacao\\prevenda")));
    // Creates missing parent folders too and does nothing when the folder is there. The result is
    // not tested here; a folder that could not be made shows up when exportar opens the file.
    QDir().mkpath(pasta);
    return pasta;
}

// The same pre-sale and operator always give the same name, for example Prevenda-15-ANA.xml, so a
// repeated export replaces the earlier file. The operator's name goes in unchanged, and it is
// exportar that checks the result against the folder.
QString nomeArquivo(qint64 numero, const QString& operador)
{
    return QStringLiteral("Prevenda-") + QString::number(numero) + QLatin1Char('-') + operador + QStringLiteral(".xml");
}

// Reads the header, the items and the payments, then lays them out in that order inside one
// prevenda element. It only reads from the database and touches no file. The operator written is
// the one stored with the pre-sale, not the one passed in, which serves only for the file name in
// exportar.
QString textoExportacao(Connection& c, qint64 numero, const QString& /*operador*/)
{
    const Params n{{QStringLiteral("n"), numero}};
    // The number is bound as a parameter and the same binding serves all three queries. Each alias
    // asked for here must match a name read through cc below.
    const DataSet cab = c.select(QStringLiteral("select ") +
                                     QStringList{textoExportacaoColuna("numero"),
                                                 textoExportacaoColuna("codigofilial"),
                                                 dataExportacao("data"),
                                                 textoExportacaoColuna("operador"),
                                                 textoExportacaoColuna("vendedor"),
                                                 textoExportacaoColuna("codigocliente"),
                                                 textoExportacaoColuna("cliente"),
                                                 textoExportacaoColuna("observacao"),
                                                 fixoExportacao("valor", 2),
                                                 fixoExportacao("desconto", 2)}
                                         .join(QLatin1Char(',')) +
                                     QStringLiteral(" from contprevendas where numero=:n"),
                                 n);
    // Checked before the other queries because the header's row 0 is read for the cliente block
    // and again for each item.
    if (cab.isEmpty())
        throw std::runtime_error(QStringLiteral("Pré-venda não encontrada: %1").arg(numero).toStdString());
    // Quantities keep five decimals and amounts two, so 1.5 units leave as "1.50000"; icms is
    // rounded to a whole number. Sorting by inc gives the items a definite order, which a query
    // without it would not promise.
    const DataSet itens = c.select(QStringLiteral("select ") +
                                       QStringList{textoExportacaoColuna("nrcontrole"),
                                                   textoExportacaoColuna("codigo"),
                                                   textoExportacaoColuna("produto"),
                                                   fixoExportacao("quantidade", 5),
                                                   fixoExportacao("descontoperc", 2),
                                                   fixoExportacao("descontovalor", 2),
                                                   fixoExportacao("preco", 2),
                                                   fixoExportacao("precooriginal", 2),
                                                   fixoExportacao("total", 2),
                                                   fixoExportacao("custo", 2),
                                                   fixoExportacao("ratdesc", 2),
                                                   textoExportacaoColuna("unidade"),
                                                   fixoExportacao("icms", 0),
                                                   textoExportacaoColuna("tributacao"),
                                                   fixoExportacao("percentualRedBaseCalcICMS", 2),
                                                   textoExportacaoColuna("embalagem")}
                                           .join(QLatin1Char(',')) +
                                       QStringLiteral(" from vendaprevenda where documento=:n order by inc"),
                                   n);
    // The payment amounts go out as the database holds them, without the fixed decimals of the
    // header and items. A NULL valor is therefore an empty element here, while in the header it
    // reads "0.00".
    const DataSet pags = c.select(
        QStringLiteral("select ") +
            QStringList{textoExportacaoColuna("CodigoFilial"),
                        textoExportacaoColuna("operador"),
                        textoExportacaoColuna("vendedor"),
                        textoExportacaoColuna("dpfinanceiro"),
                        dataExportacao("data"),
                        textoExportacaoColuna("classe"),
                        textoExportacaoColuna("valor"),
                        textoExportacaoColuna("tipopagamento"),
                        textoExportacaoColuna("Nrparcela"),
                        dataExportacao("vencimento"),
                        textoExportacaoColuna("codigocliente"),
                        textoExportacaoColuna("nome"),
                        textoExportacaoColuna("encargos"),
                        textoExportacaoColuna("custos"),
                        textoExportacaoColuna("historico"),
                        textoExportacaoColuna("filialorigem"),
                        textoExportacaoColuna("valorservicos"),
                        textoExportacaoColuna("descontoservicos"),
                        textoExportacaoColuna("banco"),
                        textoExportacaoColuna("cheque"),
                        textoExportacaoColuna("agencia"),
                        textoExportacaoColuna("valorCheque"),
                        textoExportacaoColuna("contacorrentecheque"),
                        textoExportacaoColuna("Cartao"),
                        textoExportacaoColuna("numeroCartao")}
                .join(QLatin1Char(',')) +
            QStringLiteral(" from caixaprevenda where documento=:n order by vencimento,tipopagamento,inc"),
        n);

    // Each entry is one line of the file, opening and closing tags included. The tags are paired
    // by hand, so a block added here needs its closing entry as well.
    QStringList l;
    l << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QStringLiteral("<prevenda>")
      << QStringLiteral("<cliente>");
    // Reads the header's single row by column name; it stays in use in the item loop.
    auto cc = [&cab](const char* col) { return cab.field(0, QString::fromLatin1(col)).asString(); };
    elementoExportacao(l, QStringLiteral("numero"), cc("numero"));
    elementoExportacao(l, QStringLiteral("filial"), cc("codigofilial"));
    elementoExportacao(l, QStringLiteral("data"), cc("data"));
    elementoExportacao(l, QStringLiteral("operador"), cc("operador"));
    elementoExportacao(l, QStringLiteral("vendedor"), cc("vendedor"));
    elementoExportacao(l, QStringLiteral("codigocliente"), cc("codigocliente"));
    elementoExportacao(l, QStringLiteral("cliente"), cc("cliente"));
    elementoExportacao(l, QStringLiteral("observacao"), cc("observacao"));
    elementoExportacao(l, QStringLiteral("valor"), cc("valor"));
    elementoExportacao(l, QStringLiteral("desconto"), cc("desconto"));
    l << QStringLiteral("</cliente>");

    // A pre-sale without items simply gets no item block; the payments below follow the same rule.
    for (int r = 0; r < itens.recordCount(); ++r) {
        // Made anew on each pass with the current row number copied in, so it reads that row
        // alone.
        auto ci = [&itens, r](const char* col) { return itens.field(r, QString::fromLatin1(col)).asString(); };
        l << QStringLiteral("<item>") << QStringLiteral("<dadositem>");
        elementoExportacao(l, QStringLiteral("nrcontrole"), ci("nrcontrole"));
        // Branch and operator are not selected with the items but repeated from the header, so
        // every item agrees with it.
        elementoExportacao(l, QStringLiteral("filial"), cc("codigofilial"));
        elementoExportacao(l, QStringLiteral("operador"), cc("operador"));
        elementoExportacao(l, QStringLiteral("codigo"), ci("codigo"));
        // The tag and the column differ here, as they do for reducao below: the file's names are
        // what the other side reads, so renaming a column must not change the tag.
        elementoExportacao(l, QStringLiteral("descricao"), ci("produto"));
        elementoExportacao(l, QStringLiteral("quantidade"), ci("quantidade"));
        elementoExportacao(l, QStringLiteral("descontoperc"), ci("descontoperc"));
        elementoExportacao(l, QStringLiteral("descontovalor"), ci("descontovalor"));
        elementoExportacao(l, QStringLiteral("preco"), ci("preco"));
        elementoExportacao(l, QStringLiteral("precooriginal"), ci("precooriginal"));
        elementoExportacao(l, QStringLiteral("total"), ci("total"));
        elementoExportacao(l, QStringLiteral("custo"), ci("custo"));
        elementoExportacao(l, QStringLiteral("ratdesc"), ci("ratdesc"));
        elementoExportacao(l, QStringLiteral("unidade"), ci("unidade"));
        elementoExportacao(l, QStringLiteral("icms"), ci("icms"));
        elementoExportacao(l, QStringLiteral("tributacao"), ci("tributacao"));
        elementoExportacao(l, QStringLiteral("reducao"), ci("percentualRedBaseCalcICMS"));
        elementoExportacao(l, QStringLiteral("embalagem"), ci("embalagem"));
        l << QStringLiteral("</dadositem>") << QStringLiteral("</item>");
    }

    for (int r = 0; r < pags.recordCount(); ++r) {
        auto cp = [&pags, r](const char* col) { return pags.field(r, QString::fromLatin1(col)).asString(); };
        l << QStringLiteral("<pagamentos>") << QStringLiteral("<tipopagamento>");
        // Unlike the items, a payment carries the branch, operator and seller of its own row,
        // which need not equal the header's.
        elementoExportacao(l, QStringLiteral("codigofilial"), cp("CodigoFilial"));
        elementoExportacao(l, QStringLiteral("operador"), cp("operador"));
        elementoExportacao(l, QStringLiteral("vendedor"), cp("vendedor"));
        elementoExportacao(l, QStringLiteral("dpfinanceiro"), cp("dpfinanceiro"));
        elementoExportacao(l, QStringLiteral("data"), cp("data"));
        elementoExportacao(l, QStringLiteral("classe"), cp("classe"));
        elementoExportacao(l, QStringLiteral("valor"), cp("valor"));
        elementoExportacao(l, QStringLiteral("tipopagamento"), cp("tipopagamento"));
        elementoExportacao(l, QStringLiteral("nrparcela"), cp("Nrparcela"));
        elementoExportacao(l, QStringLiteral("vencimento"), cp("vencimento"));
        elementoExportacao(l, QStringLiteral("codigocliente"), cp("codigocliente"));
        elementoExportacao(l, QStringLiteral("nome"), cp("nome"));
        elementoExportacao(l, QStringLiteral("encargos"), cp("encargos"));
        elementoExportacao(l, QStringLiteral("custos"), cp("custos"));
        elementoExportacao(l, QStringLiteral("historico"), cp("historico"));
        elementoExportacao(l, QStringLiteral("filialorigem"), cp("filialorigem"));
        elementoExportacao(l, QStringLiteral("valorservicos"), cp("valorservicos"));
        elementoExportacao(l, QStringLiteral("descontoservicos"), cp("descontoservicos"));
        elementoExportacao(l, QStringLiteral("banco"), cp("banco"));
        elementoExportacao(l, QStringLiteral("cheque"), cp("cheque"));
        elementoExportacao(l, QStringLiteral("agencia"), cp("agencia"));
        // XML names are case-sensitive, so the tag stays in lower case whatever the spelling of
        // the column.
        elementoExportacao(l, QStringLiteral("valorcheque"), cp("valorCheque"));
        elementoExportacao(l, QStringLiteral("contacorrentecheque"), cp("contacorrentecheque"));
        elementoExportacao(l, QStringLiteral("cartao"), cp("Cartao"));
        elementoExportacao(l, QStringLiteral("numerocartao"), cp("numeroCartao"));
        l << QStringLiteral("</tipopagamento>") << QStringLiteral("</pagamentos>");
    }
    l << QStringLiteral("</prevenda>");

    QString texto;
    // The line end is added after the last line too, so the text finishes with CR LF.
    for (const QString& linha : l)
        texto += linha + QStringLiteral("\r\n");
    // Accents are removed from the finished text in one pass. The tags are plain ASCII, so only
    // the values can change.
    return RemoveAcentos(texto);
}

// The steps run from what can fail harmlessly to what leaves a trace: the path is checked, the
// text is built, the file is saved, and only then is the pre-sale stamped. A failure in an early
// step therefore leaves both the earlier file and the observation as they were.
QString exportar(Connection& c, const Sessao& sessao, qint64 numero)
{
    const QString pasta = pastaExportacao();
    // An empty path means that the name would not stay inside the folder, as can happen when the
    // operator's name contains path separators. Nothing has been read from the database by then.
    const QString caminho = paths::inside(pasta, nomeArquivo(numero, sessao.operador));
    if (caminho.isEmpty())
        throw std::runtime_error(QStringLiteral("Nome de arquivo inválido para o operador: %1")
                                     .arg(sessao.operador)
                                     .toStdString());
    // Built before the file is opened, so an unknown pre-sale throws without touching an earlier
    // export. It is also read before the stamp: the exported observation shows the stamps of
    // former exports but not this one.
    const QByteArray bytes = textoExportacao(c, numero, sessao.operador).toUtf8();

    // Written aside and renamed over the earlier file: a reader never sees half a file.
    QSaveFile f(caminho);
    // The tests stop at the first failure, so commit, which does the renaming, is reached only
    // after every byte was accepted. Without it QSaveFile discards what it wrote and the earlier
    // file stays. The file is opened without text mode, which would turn each CR LF into CR CR LF
    // on Windows.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()).toStdString());

    // Stamped only once the file exists: a failed save leaves the pre-sale as it was.
    c.exec(QStringLiteral("update contprevendas set observacao=concat(observacao,:s,current_time) where numero=:n"),
           {{QStringLiteral("s"), QStringLiteral(" Exportada: ")}, {QStringLiteral("n"), numero}});
    // Reached only when the stamp succeeded; a database error there leaves as an exception with
    // the new file already in place.
    return caminho;
}

// Turns the separators into those of the platform for display only; the path returned by exportar
// keeps Qt's forward slashes.
QString mensagemExportada(const QString& caminho)
{
    return QStringLiteral("Pré-venda exportada com sucesso: ") + QDir::toNativeSeparators(caminho);
}

} // namespace documentos::prevenda
