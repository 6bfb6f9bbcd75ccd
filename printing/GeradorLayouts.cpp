/*
 * Moves booklet and label layouts between plain structs and the two tables that hold them, and
 * supplies the choices and checks used when editing them. Rows read by listarLayouts or
 * listarCampos become structs through layoutDaLinha and campoDaLinha; on the way back, one value
 * list per struct feeds both its insert and its update. Choosing a column goes from source name to
 * table, then to that table's columns, then to a short type code. No function here opens a
 * transaction, so grouping several writes is left to the caller.
 */
#include "printing/GeradorLayouts.h"

#include "core/Sessao.h"

namespace printing {

namespace {

QString texto(const DataSet& d, int linha, const char* coluna)
{
    return d.field(linha, QString::fromLatin1(coluna)).asString();
}

double numero(const DataSet& d, int linha, const char* coluna)
{
    return d.field(linha, QString::fromLatin1(coluna)).asFloat();
}

// The names here must match the placeholders of both incluirLayout and alterarLayout; a new header
// column needs an entry here, a place in both statements and a line in layoutDaLinha. The id is
// left out because the insert has no placeholder for it.
Params valoresLayout(const LayoutGerador& l)
{
    return {{QStringLiteral("tipo"), l.tipoRelatorio},
            {QStringLiteral("largura"), l.tamanhoLargura},
            {QStringLiteral("altura"), l.tamanhoAltura},
            {QStringLiteral("nome"), l.nomeRelatorio},
            {QStringLiteral("esquerda"), l.margemEsquerda},
            {QStringLiteral("superior"), l.margemSuperior},
            {QStringLiteral("inferior"), l.margemInferior},
            {QStringLiteral("linhas"), l.etiquetaLinhas},
            {QStringLiteral("colunas"), l.etiquetaColunas}};
}

// Shared by incluirCampo and alterarCampo in the same way. The owning layout is a separate
// argument because CampoGerador does not carry it, and inc is added only by the update.
Params valoresCampo(qint64 relatorio, const CampoGerador& f)
{
    return {{QStringLiteral("relatorio"), relatorio}, {QStringLiteral("linha"), f.linha},
            {QStringLiteral("coluna"), f.coluna},     {QStringLiteral("tabela"), f.tabela},
            {QStringLiteral("campo"), f.campo},       {QStringLiteral("mascara"), f.mascara},
            {QStringLiteral("tabela2"), f.tabela2},   {QStringLiteral("campo2"), f.campo2},
            {QStringLiteral("mascara2"), f.mascara2}, {QStringLiteral("tabela3"), f.tabela3},
            {QStringLiteral("campo3"), f.campo3},     {QStringLiteral("mascara3"), f.mascara3},
            {QStringLiteral("fonte"), f.fonte},       {QStringLiteral("tamanho"), f.fonteTamanho},
            {QStringLiteral("tipocampo"), f.tipocampo}};
}

} // namespace

DataSet listarLayouts(Connection& c)
{
    return c.select(QStringLiteral("select * from geradormaster order by id"));
}

// Reads row i without checking that it exists, so the caller keeps i below the record count.
LayoutGerador layoutDaLinha(const DataSet& d, int i)
{
    LayoutGerador l;
    l.id = d.field(i, QStringLiteral("id")).asInteger();
    l.tipoRelatorio = texto(d, i, "tipoRelatorio");
    l.nomeRelatorio = texto(d, i, "nomeRelatorio");
    l.tamanhoLargura = numero(d, i, "tamanhoLargura");
    l.tamanhoAltura = numero(d, i, "tamanhoAltura");
    l.margemEsquerda = numero(d, i, "MargemEsquerda");
    l.margemSuperior = numero(d, i, "MargemSuperior");
    l.margemInferior = numero(d, i, "MargemInferior");
    l.etiquetaLinhas = numero(d, i, "EtiquetaLinhas");
    l.etiquetaColunas = numero(d, i, "EtiquetaColunas");
    return l;
}

// Selects by id, and the result can go straight to recusaLayoutEtiqueta and layoutEtiqueta, which
// both read row 0 and test for an empty set first.
DataSet lerLayout(Connection& c, qint64 id)
{
    return c.select(QStringLiteral("select * from geradormaster where id = :id"), {{QStringLiteral("id"), id}});
}

// l.id is ignored: the new id comes from the database and is returned, while the caller's struct
// stays unchanged.
qint64 incluirLayout(Connection& c, const LayoutGerador& l)
{
    c.exec(QStringLiteral("insert into geradormaster (tipoRelatorio, tamanhoLargura, tamanhoAltura, nomeRelatorio, "
                          "MargemEsquerda, MargemSuperior, MargemInferior, EtiquetaLinhas, EtiquetaColunas) values "
                          "(:tipo, :largura, :altura, :nome, :esquerda, :superior, :inferior, :linhas, :colunas)"),
           valoresLayout(l));
    // Must follow the insert directly on the same connection, since a later insert there would
    // replace the id it reports.
    return qint64(c.lastInsertId());
}

bool alterarLayout(Connection& c, qint64 id, const LayoutGerador& l)
{
    Params p = valoresLayout(l);
    // Added after the shared values to pick the row. It is the id argument, not l.id, that decides
    // which layout is rewritten.
    p.push_back({QStringLiteral("id"), id});
    return c.exec(QStringLiteral("update geradormaster set tipoRelatorio = :tipo, tamanhoLargura = :largura, "
                                 "tamanhoAltura = :altura, MargemEsquerda = :esquerda, MargemSuperior = :superior, "
                                 "MargemInferior = :inferior, EtiquetaLinhas = :linhas, EtiquetaColunas = :colunas, "
                                 "nomeRelatorio = :nome where id = :id"),
                  p) > 0;
}

void excluirLayout(Connection& c, qint64 id)
{
    c.exec(QStringLiteral("delete from geradormaster where id = :id"), {{QStringLiteral("id"), id}});
}

DataSet listarCampos(Connection& c, qint64 relatorio)
{
    return c.select(QStringLiteral("select * from geradordetalhe where relatorio = :r order by linha, coluna"),
                    {{QStringLiteral("r"), relatorio}});
}

// The counterpart of valoresCampo, except that inc is read as well, since alterarCampo needs it to
// find the row again. The owning layout's number is not copied into the struct.
CampoGerador campoDaLinha(const DataSet& d, int i)
{
    CampoGerador f;
    f.inc = d.field(i, QStringLiteral("inc")).asInteger();
    f.linha = numero(d, i, "linha");
    f.coluna = numero(d, i, "coluna");
    f.tabela = texto(d, i, "tabela");
    f.campo = texto(d, i, "campo");
    f.mascara = texto(d, i, "mascara");
    f.tabela2 = texto(d, i, "tabela2");
    f.campo2 = texto(d, i, "campo2");
    f.mascara2 = texto(d, i, "mascara2");
    f.tabela3 = texto(d, i, "tabela3");
    f.campo3 = texto(d, i, "campo3");
    f.mascara3 = texto(d, i, "mascara3");
    f.tipocampo = texto(d, i, "tipocampo");
    f.fonte = texto(d, i, "fonte");
    f.fonteTamanho = int(d.field(i, QStringLiteral("fonteTamanho")).asInteger());
    return f;
}

qint64 incluirCampo(Connection& c, qint64 relatorio, const CampoGerador& f)
{
    c.exec(QStringLiteral("insert into geradordetalhe (relatorio, linha, coluna, tabela, campo, mascara, tabela2, "
                          "campo2, mascara2, tabela3, campo3, mascara3, fonte, fontetamanho, tipocampo) values "
                          "(:relatorio, :linha, :coluna, :tabela, :campo, :mascara, :tabela2, :campo2, :mascara2, "
                          ":tabela3, :campo3, :mascara3, :fonte, :tamanho, :tipocampo)"),
           valoresCampo(relatorio, f));
    return qint64(c.lastInsertId());
}

// The row is found by f.inc alone and relatorio is among the values written, so passing another
// layout's id moves the field to that layout. An f that was never stored has inc 0, so it must go
// through incluirCampo first.
bool alterarCampo(Connection& c, qint64 relatorio, const CampoGerador& f)
{
    Params p = valoresCampo(relatorio, f);
    p.push_back({QStringLiteral("inc"), f.inc});
    return c.exec(QStringLiteral("update geradordetalhe set relatorio = :relatorio, linha = :linha, coluna = :coluna, "
                                 "tabela = :tabela, campo = :campo, mascara = :mascara, tabela2 = :tabela2, "
                                 "campo2 = :campo2, mascara2 = :mascara2, tabela3 = :tabela3, campo3 = :campo3, "
                                 "mascara3 = :mascara3, tipocampo = :tipocampo, fonte = :fonte, "
                                 "fontetamanho = :tamanho where inc = :inc"),
                  p) > 0;
}

// inc identifies a field across all layouts, so the layout's id is not needed.
void excluirCampo(Connection& c, qint64 inc)
{
    c.exec(QStringLiteral("delete from geradordetalhe where inc = :inc"), {{QStringLiteral("inc"), inc}});
}

// The comparison is exact, and any type other than TipoEtiqueta gets the full booklet list. These
// names are the ones RetStringDataset recognises; a source added only here would print nothing.
QStringList fontesDoTipo(const QString& tipoRelatorio)
{
    if (tipoRelatorio == TipoEtiqueta)
        return {QStringLiteral("PRODUTOS"), QStringLiteral("TEXTO"), QStringLiteral("FILIAIS")};
    return {QStringLiteral("CAIXA"), QStringLiteral("CLIENTES"), QStringLiteral("FILIAIS"), QStringLiteral("PRODUTOS"),
            QStringLiteral("TEXTO")};
}

// The empty first entry is the choice of no mask.
QStringList mascarasGerador()
{
    return {QString(),
            QStringLiteral("###,##0.00"),
            QStringLiteral("###,##0.000"),
            QStringLiteral("###,###.###"),
            QStringLiteral("###,###.##"),
            QStringLiteral("||BARRAS||")};
}

// Each text must also be a key in TipoFonte, character for character; a code added only here would
// print with flags 0.
QStringList codigosFonteCarne()
{
    return {QStringLiteral("NORMAL"),         QStringLiteral("NEGRITO"),        QStringLiteral("SUBLINHADO"),
            QStringLiteral("COMP12"),         QStringLiteral("COMP12+NEGRITO"), QStringLiteral("COMP17"),
            QStringLiteral("COMP17+NEGRITO"), QStringLiteral("COMP20"),         QStringLiteral("COMP20+NEGRITO"),
            QStringLiteral("EXPANDIDO"),      QStringLiteral("EXP+NEGRITO")};
}

QString tabelaDaFonte(const QString& fonte, const QString& tabelaProdutos)
{
    const QString f = fonte.trimmed().toUpper();
    if (f == QLatin1String("CAIXA"))
        return QStringLiteral("caixa");
    if (f == QLatin1String("CLIENTES"))
        return QStringLiteral("clientes");
    if (f == QLatin1String("FILIAIS"))
        return QStringLiteral("filiais");
    // Unlike the other three, this table name comes from the caller, so it passes through
    // tabelaProdutosValida before colunasDaFonte joins it to a statement.
    if (f == QLatin1String("PRODUTOS"))
        return tabelaProdutosValida(tabelaProdutos);
    return {};
}

std::vector<ColunaFonte> colunasDaFonte(Connection& c, const QString& fonte, const QString& tabelaProdutos)
{
    const QString tabela = tabelaDaFonte(fonte, tabelaProdutos);
    // Leaves before any query for TEXTO, whose content is a literal and has no columns.
    if (tabela.isEmpty())
        return {};
    // The table name comes from the fixed map above, so it can stand in the statement.
    const DataSet d = c.select(QStringLiteral("show fields from ") + tabela);
    std::vector<ColunaFonte> out;
    out.reserve(size_t(d.recordCount()));
    // Names are put in upper case here because tipoDoCampo compares them with an upper-case name;
    // types stay as the database gives them.
    for (int i = 0; i < d.recordCount(); ++i)
        out.push_back({d.field(i, QStringLiteral("Field")).asString().toUpper(),
                       d.field(i, QStringLiteral("Type")).asString()});
    return out;
}

// Expects the list built by colunasDaFonte. With a column PRECO of type "decimal(15,4)", " preco "
// is trimmed and raised to PRECO, matches, and gives "DEC".
QString tipoDoCampo(const std::vector<ColunaFonte>& colunas, const QString& campo)
{
    const QString nome = campo.trimmed().toUpper();
    for (const ColunaFonte& c : colunas)
        if (c.nome == nome)
            return c.tipo.left(3).toUpper();
    return {};
}

// The number is written out afresh, so " 012 " comes back as "12". "7", "73", "10.5" and an empty
// text all give "8", the last two because toInt fails.
QString tamanhoFonteValido(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 8 && n <= 72 ? QString::number(n) : QStringLiteral("8");
}

// Returns the message to show, with an empty string meaning the layout is accepted. The header row
// is tested first because the column check reads row 0.
QString recusaLayoutEtiqueta(const DataSet& layout, const QString& id)
{
    if (layout.isEmpty())
        return QStringLiteral("O modelo de etiqueta ") + id.trimmed() +
               QStringLiteral(" não existe no gerador de etiquetas.\rEscolha um modelo nos parâmetros do sistema.");
    // Compared as a fraction, so 0.5 is refused. Any value from 1 up still gives at least one
    // column once layoutEtiqueta cuts it to a whole number, as 2.5 becomes 2.
    if (layout.field(0, QStringLiteral("EtiquetaColunas")).asFloat() < 1)
        return QStringLiteral("O modelo de etiqueta ") + id.trimmed() +
               QStringLiteral(" não tem colunas de etiquetas.\rInforme em \"Colunas Etiquetas\" quantas etiquetas "
                              "cabem lado a lado na folha.");
    return {};
}

} // namespace printing
