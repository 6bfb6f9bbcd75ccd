/*
 * Translates between lines of fixed columns and structures, in both directions. Reading goes from
 * readLines through field for each column range; writing goes through pad and joins the pieces.
 * The column numbers in the ler functions and the widths in the formatar functions describe the
 * same layout twice, so a change to one needs the same change to the other.
 */
#include "core/ConnectionFile.h"

#include "core/Helpers.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QFileInfo>

#include <stdexcept>

namespace connectionfile {

QString chave()
{
    return QStringLiteral("Z\u00DA"); // 'Z' ^ 'Ú' == 0x80
}

QString trimBlanks(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

QString field(const QString& line, int first, int length)
{
    // A line that ends before the field gives an empty value; one that ends inside it gives what
    // is there. The code at column 111 is empty on a line of 110 characters and has one character
    // on a line of 111.
    if (line.size() < first)
        return {};
    // Trimming comes first because the padding was added after scrambling. Unscrambled first, a
    // blank (0x20) would become 0xA0, which trimBlanks keeps.
    return EmbaralhaTexto(trimBlanks(line.mid(first - 1, length)), chave());
}

QString pad(const QString& value, int length)
{
    return EmbaralhaTexto(value.left(length), chave()).leftJustified(length, QLatin1Char(' '));
}

std::optional<QStringList> readLines(const QString& windowsPath)
{
    QString path = paths::resolve(windowsPath);
    // A folder of that name counts as missing too.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    bool ok = false;
    QStringList lines = textfiles::readLines(path, &ok);
    if (!ok)
        return std::nullopt;
    return lines;
}

LinhaConexao lerLinhaConexao(const QString& line)
{
    // The braces fill the members in the order LinhaConexao declares them, so reordering the
    // structure would swap values without a compile error.
    return {field(line, 1, 50),  field(line, 51, 20), field(line, 71, 20),
            field(line, 91, 20), field(line, 111, 2), field(line, 131, 20)};
}

QString msgBancoLongo(const QString& banco)
{
    return QStringLiteral("O nome do banco de dados \"%1\" tem mais de %2 caracteres e não cabe no arquivo de "
                          "conexão. Use um nome de até %2 caracteres.")
        .arg(banco)
        .arg(larguraBanco);
}

QString msgBancoCortado(const QString& lido, const QString& inteiro)
{
    // The first arg fills %1 and %2 in one pass; the second puts the width, 20, in both places of
    // %3.
    return QStringLiteral("O banco de dados \"%1\" do arquivo de conexão não existe, e o servidor tem o banco \"%2\": "
                          "o nome foi cortado em %3 caracteres ao gravar o arquivo. Nenhum banco foi criado. "
                          "Use um nome de até %3 caracteres.")
        .arg(lido, inteiro)
        .arg(larguraBanco);
}

QString msgServidoresLongos(const QString& host)
{
    return QStringLiteral("A lista de servidores \"%1\" tem mais de %2 caracteres e não cabe no arquivo de conexão. "
                          "Omita as portas iguais à porta padrão ou use nomes mais curtos.")
        .arg(host)
        .arg(larguraHost);
}

QString formatarLinhaConexao(const LinhaConexao& l)
{
    // A name of exactly 20 characters still fits. Only the database and the host are refused; pad
    // cuts the other fields silently.
    if (l.banco.size() > larguraBanco)
        throw std::runtime_error(msgBancoLongo(l.banco).toStdString());
    if (l.host.size() > larguraHost)
        throw std::runtime_error(msgServidoresLongos(l.host).toStdString());
    // The fields up to the code take 50+20+20+20+2 = 112 columns; 18 blanks lead to column 130, so
    // the port starts at 131.
    return pad(l.host, larguraHost) + pad(l.senha, 20) + pad(l.usuario, 20) + pad(l.banco, larguraBanco) + pad(l.codigo, 2) +
           QString(18, QLatin1Char(' ')) + pad(l.porta, 20);
}

LinhaEmpresa lerLinhaEmpresa(const QString& line)
{
    return {field(line, 6, 50), field(line, 121, 2), field(line, 123, 50)};
}

QString formatarLinhaEmpresa(const LinhaEmpresa& l)
{
    // 5+50 columns and 65 blanks make 120, so the code starts at 121 and the master key at 123.
    return QString(5, QLatin1Char(' ')) + pad(l.nome, 50) + QString(65, QLatin1Char(' ')) + pad(l.codigo, 2) +
           pad(l.chavemaster, 50);
}

std::optional<std::vector<LinhaConexao>> lerIpCnf()
{
    auto lines = readLines(QStringLiteral("ip.cnf"));
    if (!lines)
        return std::nullopt;
    std::vector<LinhaConexao> out;
    for (const QString& l : *lines)
        out.push_back(lerLinhaConexao(l));
    return out;
}

std::optional<std::vector<LinhaEmpresa>> lerContfil()
{
    auto lines = readLines(QStringLiteral("contfil.cnf"));
    if (!lines)
        return std::nullopt;
    std::vector<LinhaEmpresa> out;
    for (const QString& l : *lines)
        out.push_back(lerLinhaEmpresa(l));
    return out;
}

void gravarIpCnf(const std::vector<LinhaConexao>& linhas)
{
    QStringList out;
    // Every line is formatted before the file is touched, so a refused value leaves the old file
    // as it was.
    for (const auto& l : linhas)
        out << formatarLinhaConexao(l);
    textfiles::writeLines(paths::resolve(QStringLiteral("ip.cnf")), out);
}

void gravarContfil(const std::vector<LinhaEmpresa>& linhas)
{
    QStringList out;
    for (const auto& l : linhas)
        out << formatarLinhaEmpresa(l);
    textfiles::writeLines(paths::resolve(QStringLiteral("contfil.cnf")), out);
}

QString codigoUltimaLinha(const std::vector<LinhaConexao>& linhas)
{
    return linhas.empty() ? QString() : linhas.back().codigo;
}

bool terminalPOS()
{
    auto lines = readLines(QStringLiteral("contfil.cnf"));
    // The line is compared as it stands in the file, neither trimmed nor unscrambled, so "pos"
    // counts but "POS " with a trailing blank does not.
    return lines && !lines->isEmpty() && lines->first().toUpper() == QLatin1String("POS");
}

} // namespace connectionfile
