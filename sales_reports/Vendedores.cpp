/*
 * Reads and writes the rows of `vendedores` and supplies the lists and checks that go with them.
 * One column list feeds both the insert and the update, and the values are bound under those same
 * column names, so a new column needs an entry in the list, in the values and in the row reader.
 * Checks against a loaded list only see what was read at that time; the final word belongs to the
 * database, through its unique key on insert and the count of affected rows on update and delete.
 * Branch and code identify a row and are not changed by an update.
 */
#include "sales_reports/Vendedores.h"

#include "platform/db/DbError.h"

namespace vendedores {

namespace {

// Duplicate entry for a unique key.
constexpr unsigned ChaveDuplicada = 1062;

// Position is what links a letter to its percentage: classes[0] is column a, classes[9] is column
// j. Reading and writing both go through this list, so its order must not change.
const QStringList letras = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                            QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"),
                            QStringLiteral("i"), QStringLiteral("j")};

// The columns the insert and the alteration write after branch and code, in the register's order.
QStringList colunasDados()
{
    // Each name is used twice, as the column and as the placeholder with a colon before it. Branch
    // and code are left out because the insert adds them itself and the update uses them only to
    // find the row.
    QStringList l = {QStringLiteral("nome"),       QStringLiteral("endereco"),     QStringLiteral("bairro"),
                     QStringLiteral("cidade"),     QStringLiteral("cep"),          QStringLiteral("estado"),
                     QStringLiteral("cotamensal"), QStringLiteral("cotaqtdmensal")};
    l << letras;
    l << QStringList{QStringLiteral("dinheiro"),   QStringLiteral("cheque"),      QStringLiteral("cartao"),
                     QStringLiteral("crediario"),  QStringLiteral("recebimento"), QStringLiteral("devolucaovenda"),
                     QStringLiteral("cpf"),        QStringLiteral("cnpj"),        QStringLiteral("inscricao"),
                     QStringLiteral("rg"),         QStringLiteral("telefone1"),   QStringLiteral("telefone2"),
                     QStringLiteral("email"),      QStringLiteral("observacao"),  QStringLiteral("ativo"),
                     QStringLiteral("financeira"), QStringLiteral("categoria")};
    return l;
}

QVariant dinheiro(const Currency& v)
{
    // Wraps the amount with its own type kept, instead of turning it into text or a floating-point
    // number.
    return QVariant::fromValue(v);
}

Params valores(const Vendedor& v)
{
    // The names have to cover every entry of colunasDados(), or a statement would hold a
    // placeholder without a value.
    Params p = {{QStringLiteral("nome"), v.nome},
                {QStringLiteral("endereco"), v.endereco},
                {QStringLiteral("bairro"), v.bairro},
                {QStringLiteral("cidade"), v.cidade},
                {QStringLiteral("cep"), v.cep},
                {QStringLiteral("estado"), v.estado},
                {QStringLiteral("cotamensal"), dinheiro(v.cotamensal)},
                {QStringLiteral("cotaqtdmensal"), dinheiro(v.cotaqtdmensal)}};
    for (int i = 0; i < 10; ++i)
        p.push_back({letras.at(i), dinheiro(v.classes.at(size_t(i)))});
    // Tax numbers and phones are stored as digits only, so a masked and an unmasked entry give the
    // same value; cep, rg and inscricao are written as they come. The active flag becomes "S" or
    // "N".
    p.insert(p.end(), {{QStringLiteral("dinheiro"), dinheiro(v.dinheiro)},
                       {QStringLiteral("cheque"), dinheiro(v.cheque)},
                       {QStringLiteral("cartao"), dinheiro(v.cartao)},
                       {QStringLiteral("crediario"), dinheiro(v.crediario)},
                       {QStringLiteral("recebimento"), dinheiro(v.recebimento)},
                       {QStringLiteral("devolucaovenda"), dinheiro(v.devolucaovenda)},
                       {QStringLiteral("cpf"), digitos(v.cpf)},
                       {QStringLiteral("cnpj"), digitos(v.cnpj)},
                       {QStringLiteral("inscricao"), v.inscricao},
                       {QStringLiteral("rg"), v.rg},
                       {QStringLiteral("telefone1"), digitos(v.telefone1)},
                       {QStringLiteral("telefone2"), digitos(v.telefone2)},
                       {QStringLiteral("email"), v.email},
                       {QStringLiteral("observacao"), v.observacao},
                       {QStringLiteral("ativo"), v.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                       {QStringLiteral("financeira"), dinheiro(v.financeira)},
                       {QStringLiteral("categoria"), v.categoria}});
    return p;
}

void exigirUmaLinha(qint64 linhas)
{
    // Zero rows means the key matched nothing. The error carries code 0, which keeps it apart from
    // server errors such as the duplicate key.
    if (linhas == 0)
        throw DbError(0, QStringLiteral("O vendedor não existe mais: foi excluído em outro terminal."));
}

} // namespace

QStringList filtrosCategoria()
{
    return QStringList{QStringLiteral("Todos")} + categorias();
}

QStringList categorias()
{
    return {QStringLiteral("Vendedor"), QStringLiteral("Indicador"), QStringLiteral("Distribuidor")};
}

QStringList estados()
{
    return {QString(),
            QStringLiteral("AC"),
            QStringLiteral("AL"),
            QStringLiteral("AM"),
            QStringLiteral("AP"),
            QStringLiteral("BA"),
            QStringLiteral("CE"),
            QStringLiteral("DF"),
            QStringLiteral("ES"),
            QStringLiteral("GO"),
            QStringLiteral("MA"),
            QStringLiteral("MG"),
            QStringLiteral("MS"),
            QStringLiteral("MT"),
            QStringLiteral("PA"),
            QStringLiteral("PB"),
            QStringLiteral("PE"),
            QStringLiteral("PI"),
            QStringLiteral("PR"),
            QStringLiteral("RJ"),
            QStringLiteral("RN"),
            QStringLiteral("RO"),
            QStringLiteral("RR"),
            QStringLiteral("RS"),
            QStringLiteral("SC"),
            QStringLiteral("SE"),
            QStringLiteral("SP"),
            QStringLiteral("TO")};
}

const QStringList& colunasOrdem()
{
    // Also the list of permitted names for listar(), which joins the column into its SQL; only
    // real columns of the table may be added.
    static const QStringList l = {QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("ativo")};
    return l;
}

QStringList itensFiliais(Connection& c, const QString& operador, const QString& filialLogada)
{
    // Blanks around the stored text and its case are ignored. Any other answer, an empty one
    // included, limits the operator to the logged-in branch. The local flag hides the function of
    // the same name, which is why the calls here are qualified.
    const bool todas = c.scalar(QStringLiteral("select filialacesso from senhas where operador = :o"),
                                {{QStringLiteral("o"), operador}})
                           .toString()
                           .trimmed()
                           .compare(vendedores::todas(), Qt::CaseInsensitive) == 0;
    QString sql = QStringLiteral("select codigofilial, descricao from filiais");
    Params p;
    if (!todas) {
        sql += QStringLiteral(" where codigofilial = :f");
        p.push_back({QStringLiteral("f"), filialLogada});
    }
    const DataSet d = c.select(sql + QStringLiteral(" order by codigofilial"), p);
    QStringList l;
    // Goes in before the branches so that it is the first item, and only for operators with access
    // to all of them.
    if (todas)
        l << vendedores::todas();
    // An item reads like "00001 Centro". Functions that take a branch compare the bare code, so
    // the description has to be cut off before the item is passed on.
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return l;
}

QString fantasia(Connection& c, const QString& filial)
{
    return c
        .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"), {{QStringLiteral("f"), filial}})
        .toString();
}

DataSet listar(Connection& c, const QString& filial, const QString& categoria, const QString& ordem)
{
    // The order's column comes from the fixed list, never from the caller's text.
    const QString coluna = colunasOrdem().contains(ordem) ? ordem : QStringLiteral("codigo");
    // The condition that is always true lets each optional filter start with "and", whichever of
    // them are present.
    QString sql = QStringLiteral("select * from vendedores where 1 = 1");
    Params p;
    // The branch must be the bare code or exactly "Todas"; unlike the branch, an empty category
    // also means no filter.
    if (filial != todas()) {
        sql += QStringLiteral(" and codigofilial = :filial");
        p.push_back({QStringLiteral("filial"), filial});
    }
    if (!categoria.isEmpty() && categoria != QStringLiteral("Todos")) {
        sql += QStringLiteral(" and categoria = :categoria");
        p.push_back({QStringLiteral("categoria"), categoria});
    }
    // Branch and code break ties, so sellers with the same name or status keep a fixed order. That
    // matters because proporCodigo() works from the last row.
    return c.select(sql + QStringLiteral(" order by %1, codigofilial, codigo").arg(coluna), p);
}

Vendedor deLinha(const DataSet& l, int i)
{
    // Two short readers for the given row, one for text and one for amounts. The row must exist in
    // the list; nothing here checks the index.
    const auto t = [&](const char* n) { return l.field(i, QString::fromLatin1(n)).asString(); };
    const auto m = [&](const QString& n) { return l.field(i, n).asCurrency(); };
    Vendedor v;
    v.codigofilial = t("codigofilial");
    v.codigo = t("codigo");
    v.nome = t("nome");
    v.endereco = t("endereco");
    v.bairro = t("bairro");
    v.cidade = t("cidade");
    v.cep = t("cep");
    v.estado = t("estado");
    v.cotamensal = m(QStringLiteral("cotamensal"));
    v.cotaqtdmensal = m(QStringLiteral("cotaqtdmensal"));
    // Same pairing as in valores(): the letter at position k fills classes[k], so a seller read
    // and saved again keeps each percentage in its column.
    for (int k = 0; k < 10; ++k)
        v.classes.at(size_t(k)) = m(letras.at(k));
    v.dinheiro = m(QStringLiteral("dinheiro"));
    v.cheque = m(QStringLiteral("cheque"));
    v.cartao = m(QStringLiteral("cartao"));
    v.crediario = m(QStringLiteral("crediario"));
    v.financeira = m(QStringLiteral("financeira"));
    v.recebimento = m(QStringLiteral("recebimento"));
    v.devolucaovenda = m(QStringLiteral("devolucaovenda"));
    v.cpf = t("cpf");
    v.cnpj = t("cnpj");
    v.inscricao = t("inscricao");
    v.rg = t("rg");
    v.telefone1 = t("telefone1");
    v.telefone2 = t("telefone2");
    v.email = t("email");
    v.observacao = t("observacao");
    // Only an exact "S" counts as active; every other content, including an empty one, reads as
    // inactive and would be saved as "N".
    v.ativo = t("ativo") == QStringLiteral("S");
    v.categoria = t("categoria");
    return v;
}

QString proporCodigo(const DataSet& lista)
{
    if (lista.isEmpty())
        return QStringLiteral("1");
    bool ok = false;
    // Takes the last row as shown, not the highest code: with the list ordered by name and ending
    // in "002", the proposal is "3" even if "005" stands above it. The number comes back without
    // leading zeros, so "007" gives "8".
    const int n = lista.field(lista.recordCount() - 1, QStringLiteral("codigo")).asString().trimmed().toInt(&ok);
    return ok ? QString::number(n + 1) : QStringLiteral("1");
}

bool codigoNaLista(const DataSet& lista, const QString& codigo)
{
    // Compares the texts exactly, so "7" does not match "007". The list may be filtered or out of
    // date, and inserir() still reports a code that is taken in the database.
    for (int i = 0; i < lista.recordCount(); ++i)
        if (lista.field(i, QStringLiteral("codigo")).asString() == codigo)
            return true;
    return false;
}

bool nomeNaLista(const DataSet& lista, const QString& nome)
{
    // The comparison covers the whole name and does not trim it: "ANA" matches "Ana", but "Ana "
    // does not.
    for (int i = 0; i < lista.recordCount(); ++i)
        if (lista.field(i, QStringLiteral("nome")).asString().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString codigoExistente()
{
    return QStringLiteral("Já existe vendedor com este código !");
}

QString digitos(const QString& texto)
{
    // Keeps the digits in their order and drops everything else: "12.345-6" becomes "123456", and
    // a text without digits becomes empty.
    QString d;
    for (const QChar ch : texto)
        if (ch.isDigit())
            d += ch;
    return d;
}

Gravacao inserir(Connection& c, const Vendedor& v)
{
    const QStringList cols = colunasDados();
    QStringList marcas;
    // Placeholders are made from the same list in the same order, so the nth column always meets
    // the nth value: nome with :nome, endereco with :endereco.
    for (const QString& col : cols)
        marcas << QLatin1Char(':') + col;
    Params p = valores(v);
    // The key is not part of valores(), because the update must not bind it as data; here it is
    // added for the two columns named directly in the statement.
    p.push_back({QStringLiteral("codigofilial"), v.codigofilial});
    p.push_back({QStringLiteral("codigo"), v.codigo});
    // The insert itself is the test for a taken code. Looking first and inserting afterwards would
    // leave a gap in which another workstation could save the same code.
    try {
        c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, %1) values (:codigofilial, :codigo, %2)")
                   .arg(cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
               p);
    } catch (const DbError& e) {
        // A duplicate key is an expected outcome and becomes a return value the caller has to
        // check; every other database error goes on unchanged.
        if (e.code() == ChaveDuplicada)
            return Gravacao::CodigoExistente;
        throw;
    }
    return Gravacao::Gravada;
}

void alterar(Connection& c, const QString& filial, const QString& codigo, const Vendedor& v)
{
    QStringList sets;
    // Gives "nome = :nome, endereco = :endereco, ..." and so rewrites all data columns, changed or
    // not. The seller passed in must therefore be complete: a field left at its default overwrites
    // what is stored.
    for (const QString& col : colunasDados())
        sets << col + QStringLiteral(" = :") + col;
    Params p = valores(v);
    // The row is found by the two arguments; the branch and code inside the seller are ignored.
    // The key placeholders have names that no data column uses, so they cannot clash with the
    // values above.
    p.push_back({QStringLiteral("chavefilial"), filial});
    p.push_back({QStringLiteral("chavecodigo"), codigo});
    // A row written again with the values it holds counts as found (the connection reports the rows
    // matched), so only a row gone meanwhile is refused.
    exigirUmaLinha(c.exec(QStringLiteral("update vendedores set %1 where codigofilial = :chavefilial and "
                                         "codigo = :chavecodigo")
                              .arg(sets.join(QStringLiteral(", "))),
                          p));
}

void excluir(Connection& c, const QString& filial, const QString& codigo)
{
    // Deleting the same seller twice throws the second time, since no row is left to match.
    exigirUmaLinha(c.exec(QStringLiteral("delete from vendedores where codigofilial = :f and codigo = :c"),
                          {{QStringLiteral("f"), filial}, {QStringLiteral("c"), codigo}}));
}

} // namespace vendedores
