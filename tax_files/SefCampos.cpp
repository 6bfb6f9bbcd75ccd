// The tax file's field rules, the scopes and their boxes, the company data of the branch, the check of
// the typed data, the inventory choice and the file's name and folder.

#include "core/Helpers.h"
#include "core/ValidaCPFCNPJ.h"
#include "core/ValidaIE.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "tax_files/Inventario.h"
#include "tax_files/Sef.h"

#include <QDir>

namespace sef {

// Fixed-width columns rest on this: the result has exactly `largura` characters. With width 5,
// "ABC" gains two blanks and "ABCDEF" becomes "ABCDE", keeping the left part.
QString CompletaEspacos(const QString& texto, int largura)
{
    if (largura <= 0)
        return {};
    if (texto.size() >= largura)
        return texto.left(largura);
    return texto + QString(largura - int(texto.size()), QLatin1Char(' '));
}

int LarguraSEF(bool layoutSef, int larguraSef, int larguraSintegra)
{
    // A call without the third argument describes a column that exists in the SEF layout alone: in
    // Sintegra its width is 0, for which CompletaEspacos returns an empty text, so the column
    // disappears from the line.
    return layoutSef ? larguraSef : larguraSintegra;
}

QDate UltimoDiaDoMes(const QDate& d)
{
    if (!d.isValid())
        return {};
    // daysInMonth accounts for leap years: 10 February 2024 gives 29 February 2024. An invalid
    // date has already returned a null one, which fimProposto tests for.
    return QDate(d.year(), d.month(), d.daysInMonth());
}

QDate fimProposto(const QDate& inicio, const QDate& hoje)
{
    const QDate ultimo = UltimoDiaDoMes(inicio);
    // Today replaces the month's end only when it lies strictly between the start and that end.
    // Start 1 May with today 20 May gives 20 May; with today 1 May it stays 31 May, because today
    // would then equal the start, which verificarDados refuses.
    return ultimo.isValid() && ultimo > hoje && hoje > inicio ? hoje : ultimo;
}

namespace {

// The text as the file will hold it, one character per character of the file: what Windows-1252
// lacks is "?", control characters (line breaks, tabs) are blanks.
QString comoNoArquivo(const QString& valor)
{
    // The round trip through the code page makes the replacements happen here, before any width is
    // measured. Padding first and converting later could shift the columns that follow.
    QString t = textfiles::fromCp1252(textfiles::toCp1252(valor));
    for (QChar& ch : t)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            ch = QLatin1Char(' ');
    return t;
}

} // namespace

QString campoTexto(const QString& valor, int largura)
{
    // Cleaning comes before the cut, so a line break inside a value becomes a blank that counts
    // towards the width and cannot split the record in two.
    return CompletaEspacos(comoNoArquivo(valor), largura);
}

QString campoZeros(const QString& valor, int largura)
{
    // CompletaZeros fills on the left; the outer CompletaEspacos then guarantees the exact width
    // by keeping the leftmost characters. "12" in width 5 gives "00012".
    return CompletaEspacos(CompletaZeros(comoNoArquivo(valor), largura), largura);
}

std::optional<QString> campoValor(Currency valor, int largura)
{
    // Rounding precedes the sign test, so -0.004 becomes zero and is accepted, while -0.005 rounds
    // to -0.01 and returns std::nullopt. Callers must handle that empty result before building the
    // line.
    const Currency r = valor.rounded(2);
    if (r < Currency())
        return std::nullopt;
    // toString(2) keeps both decimals, which makes removing the point a multiplication by 100:
    // 1234.5 becomes "1234.50", then "123450", and in width 13 "0000000123450".
    QString t = r.toString(2);
    t.remove(QLatin1Char('.'));
    return CompletaEspacos(CompletaZeros(t, largura), largura);
}

std::optional<QString> campoQuantidade(Currency quantidade, int largura)
{
    // Works as campoValor does, but with three decimals: 2.5 becomes "2.500", then "2500", and in
    // width 11 "00000002500". A tiny negative such as -0.0004 rounds to zero and passes.
    const Currency r = quantidade.rounded(3);
    if (r < Currency())
        return std::nullopt;
    QString t = r.toString(3);
    t.remove(QLatin1Char('.'));
    return CompletaEspacos(CompletaZeros(t, largura), largura);
}

QString campoAliquota(Currency aliquota)
{
    QString t = aliquota.rounded(2).toString(2);
    t.remove(QLatin1Char('.'));
    // The left zero matters for rates below 10: 7 % is "7.00", then "700", and must become "0700"
    // to keep its two implied decimals.
    return CompletaEspacos(CompletaZeros(t, 4), 4);
}

QString campoData(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

QString semPontuacao(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('-'));
    return t;
}

QString soDigitosTelefone(const QString& texto)
{
    // Only points, hyphens and blanks go; brackets stay, so "(11) 3222-1100" gives "(11)32221100".
    // empresaDaFilial uses SomenteDigitos instead for the phones it reads.
    QString t = semPontuacao(texto);
    t.remove(QLatin1Char(' '));
    return t;
}

// ---- scopes -----------------------------------------------------------------------------------

QStringList textosEscopo()
{
    // The position in this list must equal the Escopo value, from Inventario = 0 to Saidas = 5.
    // Inserting or moving a text without changing the enum would make a choice select another
    // scope.
    return {QStringLiteral("Inventário"), QStringLiteral("Movimentação de Entrada e Saída e Mapa Resmo ECF"),
            QStringLiteral("Somente Mov. Entrada e Saída"), QStringLiteral("Somente Mapa Resumo ECF"),
            QStringLiteral("Somente Entradas"), QStringLiteral("Somente Saidas")};
}

Marcas marcasDoEscopo(Escopo e)
{
    // The optional boxes start unset, and whatever a case leaves unset keeps its state on the
    // screen: Movimento, for instance, says nothing about r51, r53, r54 and r88. The plain flags
    // entradas and saidas start true and are switched off by the one-sided scopes.
    Marcas m;
    switch (e) {
    case Escopo::Nenhum:
        break;
    case Escopo::Inventario:
        m.r74 = true;
        m.r50 = m.r51 = m.r53 = m.r54 = m.r60 = m.r88 = m.creditaIpi = false;
        m.painelInventario = true;
        break;
    case Escopo::MovimentoEMapa:
        m.creditaIpi = m.r50 = m.r60 = true;
        m.r74 = false;
        break;
    case Escopo::Movimento:
        m.creditaIpi = m.r50 = true;
        m.r60 = m.r74 = false;
        break;
    case Escopo::Mapa:
        m.r60 = true;
        // Clears the other record boxes, so entradas and saidas can stay true here without
        // bringing in invoice records.
        m.creditaIpi = m.r50 = m.r51 = m.r53 = m.r54 = m.r88 = m.r74 = false;
        break;
    case Escopo::Entradas:
        m.creditaIpi = m.r50 = m.r54 = true;
        m.r60 = m.r74 = false;
        m.saidas = false;
        break;
    case Escopo::Saidas:
        m.r50 = m.r54 = true;
        // creditaIpi concerns the entries' record 54, so it is turned off where entries are
        // excluded.
        m.r60 = m.creditaIpi = m.r74 = false;
        m.entradas = false;
        break;
    }
    return m;
}

QString sufixoEscopo(Escopo e)
{
    // The suffix also carries the extension, so a name built with Nenhum has none.
    switch (e) {
    case Escopo::Inventario:
        return QStringLiteral("_inventario.txt");
    case Escopo::MovimentoEMapa:
        return QStringLiteral("_entrada_saida_mapa.txt");
    case Escopo::Movimento:
        return QStringLiteral("_entrada_saida.txt");
    case Escopo::Mapa:
        return QStringLiteral("_mapa.txt");
    case Escopo::Entradas:
        return QStringLiteral("_entradas.txt");
    case Escopo::Saidas:
        return QStringLiteral("_saidas.txt");
    case Escopo::Nenhum:
        break;
    }
    return {};
}

QStringList textosConvenio()
{
    // Each text must begin with its code, because Opcoes::convenio takes the first character of
    // the choice.
    return {QStringLiteral("1 - Convênio ICMS 31/99"), QStringLiteral("2 - Convênio ICMS 69/02 e 142/02"),
            QStringLiteral("3 - Convênio ICMS 76/03 e 20/04")};
}

QStringList textosMeses()
{
    // The prompt occupies index 0, so each month's index equals its calendar number: "Março" is 3.
    return {QStringLiteral("Selecione um mês"), QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"),
            QStringLiteral("Março"),            QStringLiteral("Abril"),    QStringLiteral("Maio"),
            QStringLiteral("Junho"),            QStringLiteral("Julho"),    QStringLiteral("Agosto"),
            QStringLiteral("Setembro"),         QStringLiteral("Outubro"),  QStringLiteral("Novembro"),
            QStringLiteral("Dezembro")};
}

Empresa empresaDaFilial(Connection& c, const QString& filial)
{
    Empresa e;
    // These defaults are set before the query so that they survive when the branch has no row.
    // With a row, numero is overwritten even by an empty value, while complemento and cpfContador
    // keep their defaults because no column is read for them.
    e.numero = QStringLiteral("0");
    e.complemento = QStringLiteral("SEM COMPLEMENTO");
    e.cpfContador = QStringLiteral("00000000000");
    const DataSet d = c.select(QStringLiteral("select * from filiais where codigofilial=:k"),
                               {{QStringLiteral("k"), filial}});
    if (d.isEmpty())
        return e;
    auto t = [&d](const char* coluna) { return d.field(0, QLatin1String(coluna)).asString(); };
    e.razao = t("empresa").left(35);
    // The branch keeps its CNPJ and phones formatted ("12.345.678/0001-95", "(11) 3222-1100"); the boxes
    // and the file take their digits, cut to the boxes' widths only after the punctuation is gone.
    e.cnpj = SomenteDigitos(t("cnpj")).left(14);
    e.ie = t("inscricao").trimmed();
    e.endereco = t("endereco").left(34);
    e.numero = t("numero").left(5);
    e.bairro = t("bairro").left(15);
    e.municipio = t("cidade").left(30);
    e.uf = t("estado").left(2);
    // Taken as stored, like the state registration apart from its outer blanks. A CEP such as
    // "12345-678" has 9 characters and passes the check for 8 only after semPontuacao has removed
    // the hyphen.
    e.cep = t("cep");
    e.telefone = SomenteDigitos(t("telefone1")).left(12);
    e.fax = SomenteDigitos(t("telefone3")).left(10);
    e.responsavel = t("responsavel").left(28);
    e.email = t("email").left(50);
    e.contador = t("contador").left(50);
    e.crc = t("crccontador").left(10);
    return e;
}

// ---- the check ----------------------------------------------------------------------------------

std::optional<Recusa> verificarDados(const Empresa& e, const QDate& inicio, const QDate& fim, const QDate& hoje)
{
    // The period is checked before the boxes, and the first failure ends the check, so one message
    // is reported at a time. Two missing dates also compare equal and stop here.
    if (fim == inicio)
        return Recusa{QStringLiteral("DtInicio"),
                      QStringLiteral("Verifique o campo Data Inicial e Data Final!\r\nEles não podem ser iguais !")};
    if (fim > hoje)
        return Recusa{QStringLiteral("dtFim"),
                      QStringLiteral("Verifique o campo Data Final!\r\nEle não pode ser maior que a data atual!")};

    auto vazio = [](const QString& t) { return t.isEmpty(); };
    auto branco = [](const QString& t) { return t.trimmed().isEmpty(); };
    struct Regra {
        const char* campo;
        bool recusa;
        const char* mensagem;
    };
    // All conditions are evaluated while the table is built, but its order decides which refusal
    // is reported: with both CNPJ and CEP wrong, the focus goes to the CNPJ.
    const Regra regras[] = {
        {"txtRazao", vazio(e.razao) || e.razao.size() > 35,
         "Verifique o campo Razão Social!\r\nEle não pode ficar em branco, e não pode conter mais de 35 dígitos!"},
        {"txtCnpj", e.cnpj.size() != 14 || branco(e.cnpj),
         "Verifique o campo CNPJ!\r\nEle não pode ficar em branco, e precisa conter 14 dígitos!"},
        {"txtIE", e.ie.size() > 14 || branco(e.ie),
         "Verifique o campo Inscrição Estadual!\r\nEle não pode ficar em branco, e não pode conter mais de 14 "
         "dígitos!"},
        {"txtMunicipio", vazio(e.municipio) || e.municipio.size() > 30,
         "Verifique o campo Município!\r\nEle não pode ficar em branco, e não pode ter mais de 30 caracteres!"},
        {"txtUF", e.uf.size() != 2 || vazio(e.uf),
         "Verifique o campo UF!\r\nEle não pode ficar em branco, e precisa ter 2 caracteres!"},
        {"txtEndereco", vazio(e.endereco) || e.endereco.size() > 34,
         "Verifique o campo Endereço!\r\nEle não pode ficar em branco, e não pode ter mais de 34 caracteres!"},
        {"txtNumero", e.numero.size() > 5 || branco(e.numero),
         "Verifique o campo Número!\r\nEle não pode ficar em branco, e não pode ter mais de 5 caracteres!"},
        {"txtcomplemento", vazio(e.complemento) || e.complemento.size() > 22,
         "Verifique o campo Complemento!\r\nEle não pode ficar em branco, e não pode ter mais de 22 caracteres!"},
        {"txtFax", e.fax.size() > 10 || branco(e.fax),
         "Verifique o campo Fax!\r\nEle não pode ficar em branco, e não pode ter mais de 10 caracteres!"},
        {"txtTelefone", e.telefone.size() > 12 || branco(e.telefone),
         "Verifique o campo Telefone!\r\nEle não pode ficar em branco, e não pode ter mais de 12 caracteres!"},
        {"txtBairro", vazio(e.bairro) || e.bairro.size() > 15,
         "Verifique o campo Bairro!\r\nEle não pode ficar em branco, e não pode ter mais de 15 caracteres!"},
        {"txtCep", e.cep.size() != 8 || branco(e.cep),
         "Verifique o campo Cep!\r\nEle não pode ficar em branco, e precisa ter 8 caracteres!"},
        {"txtResponsavel", vazio(e.responsavel) || e.responsavel.size() > 28,
         "Verifique o campo Responsável!\r\nEle não pode ficar em branco, e não pode ter mais de 28 caracteres!"},
    };
    // The messages contain accented letters and need fromUtf8; the box names are plain ASCII, so
    // QLatin1String is enough.
    for (const Regra& r : regras)
        if (r.recusa)
            return Recusa{QLatin1String(r.campo), QString::fromUtf8(r.mensagem)};

    // Runs after the table because ValidaIE needs the state, whose two characters have been
    // verified by then. "Isento" is exempt in either case and with blanks around it.
    if (!e.ie.isEmpty() && e.ie.trimmed().toLower() != QStringLiteral("isento") &&
        !ValidaIE(e.ie, e.uf.left(2), true))
        return Recusa{QStringLiteral("txtIE"), QStringLiteral("Inscrição Estadual inválida !!")};
    return std::nullopt;
}

// ---- inventories --------------------------------------------------------------------------------

QStringList inventariosEncerrados(Connection& c, const QString& filial, int anoAtual)
{
    // Newest means the highest running number, not the latest year and number: an inventory of
    // last year created after one of this year comes first.
    const DataSet d = c.select(QStringLiteral("select numero, ano from continventario where codigofilial=:k "
                                              "and ano>=:a and encerrado='S' order by inc desc"),
                               {{QStringLiteral("k"), filial}, {QStringLiteral("a"), anoAtual - 1}});
    QStringList l;
    // lerInventario reads these texts back by position, so the two-digit number, the single blank
    // and the year must keep their places.
    for (int i = 0; i < d.recordCount(); ++i)
        l << CompletaZeros(d.field(i, QStringLiteral("numero")).asString(), 2) + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("ano")).asString();
    return l;
}

bool lerInventario(const QString& item, int* ano, int* numero)
{
    // For "03 2014", characters 0-1 give 3 and characters 3-6 give 2014. Both outputs are written
    // even when the result is false, so callers must test it before using them.
    bool okA = false, okN = false;
    *numero = item.mid(0, 2).toInt(&okN);
    *ano = item.mid(3, 4).toInt(&okA);
    // The length test rejects a shortened year: "03 201" would otherwise parse as year 201.
    return okA && okN && item.size() >= 7;
}

qint64 itensComValor(Connection& c, const QString& filial, int ano, int numero)
{
    // An item counts when its product is above zero; a zero cost, a zero quantity or a null in
    // either column leaves it out.
    return c.scalar(QStringLiteral("select count(1) from produtosinventario where anoinventario=:a and "
                                   "inventarionumero=:n and codigofilial=:k and quantidade*customedio>0"),
                    {{QStringLiteral("a"), ano}, {QStringLiteral("n"), numero}, {QStringLiteral("k"), filial}})
        .toLongLong();
}

Currency valorEstoque(Connection& c, const QString& filial, int ano, int numero)
{
    // Delegates to the inventory's own sum, so both follow one truncation rule: 3 x 1.3333 =
    // 3.9999 contributes 3.99. The braces fill Chave in its declared order: branch, year, number.
    return inventario::somar(c, {filial, ano, numero});
}

// ---- the file -----------------------------------------------------------------------------------

QString pasta()
{
    return paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\exportacao\\SEF\\"));
}

QString nomeArquivo(const QString& ie, const QDate& inicio, Escopo escopo)
{
    QString base;
    // The explicit ASCII ranges leave out accented letters, which Qt's own letter test would
    // accept, as well as dots, hyphens and slashes.
    for (QChar ch : ie)
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
            (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')))
            base += ch;
    // Registration "123.456-7", a start in May 2024 and scope Movimento give
    // "1234567_202405_entrada_saida.txt". The day is not part of the name, so two runs starting in
    // the same month with the same registration and scope share one file.
    return base + QLatin1Char('_') + inicio.toString(QStringLiteral("yyyyMM")) + sufixoEscopo(escopo);
}

QString gravar(const QString& nome, const QStringList& linhas)
{
    // Must precede the write; mkpath also creates missing parent folders and accepts a folder that
    // already exists.
    QDir().mkpath(pasta());
    const QString caminho = QDir(pasta()).filePath(nome);
    textfiles::writeLines(caminho, linhas);
    return caminho;
}

QString caminhoExibido(const QString& nome)
{
    // Builds the path from the same parts as gravar, changing only the separators for display; it
    // does not check that the file exists.
    return QDir::toNativeSeparators(QDir(pasta()).filePath(nome));
}

} // namespace sef
