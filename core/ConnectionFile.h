#pragma once
// The fixed-column configuration files of the program folder: ip.cnf (one database server per line),
// contfil.cnf (company names per database code) and ipzks.cnf. Each field is cut from its columns,
// trimmed of blanks and unscrambled with EmbaralhaTexto and the connection-file key.
//
// The key XORs every character with 0x80, which turns printable ASCII into Latin-1 letters and back:
// no character a field may hold scrambles into a blank, a control character or a line end, so the
// trimming of the layout never eats part of a value, and the text survives Windows-1252.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace connectionfile {

// The connection-file key (two characters whose XOR is 0x80).
QString chave();

// Removes leading and trailing characters up to and including the blank (as the layout pads with blanks).
QString trimBlanks(const QString& s);

// Field of a line: columns first..first+length-1 (counted from 1), trimmed and unscrambled.
QString field(const QString& line, int first, int length);

// A field scrambled and padded with blanks to its length (for writers of these files); longer values
// are cut.
QString pad(const QString& value, int length);

// The lines of a file of the program folder (a Windows path or a relative name); nullopt when the file
// cannot be read.
std::optional<QStringList> readLines(const QString& windowsPath);

// One line of ip.cnf: host 1-50 (normally "host:port"; for a cluster, its nodes separated by commas,
// "no1:3306,no2:3306,no3:3306", or without ports when they all take the port column), password 51-70, user 71-90, database 91-110,
// database code 111-112 (empty on a one-database installation), 113-130 unused, port 131-150.
struct LinhaConexao {
    QString host, senha, usuario, banco, codigo, porta;
};
// One line of contfil.cnf: 1-5 unused, company name 6-55, database code 121-122, master key 123-172.
struct LinhaEmpresa {
    QString nome, codigo, chavemaster;
};

// Width of the database name field (columns 91-110).
constexpr int larguraBanco = 20;
// Width of the host field (columns 1-50).
constexpr int larguraHost = 50;
// The refusal of a host, or list of servers, that does not fit the field.
QString msgServidoresLongos(const QString& host);
// The refusal of a database name that does not fit the field.
QString msgBancoLongo(const QString& banco);
// The refusal at start-up of a name read from the file that was cut: `inteiro` the server's database whose
// name begins with it.
QString msgBancoCortado(const QString& lido, const QString& inteiro);

LinhaConexao lerLinhaConexao(const QString& line);
// Throws std::runtime_error (msgBancoLongo) when the database name does not fit its field: a cut name
// would lead the program to another, empty database; and (msgServidoresLongos) when the host does not.
QString formatarLinhaConexao(const LinhaConexao& linha);
LinhaEmpresa lerLinhaEmpresa(const QString& line);
QString formatarLinhaEmpresa(const LinhaEmpresa& linha);

// The files of the program folder ($TOLV_HOME): nullopt when missing or unreadable.
std::optional<std::vector<LinhaConexao>> lerIpCnf();
std::optional<std::vector<LinhaEmpresa>> lerContfil();
// Writes the whole file (Windows-1252, CRLF, replaced atomically); throws std::runtime_error, and writes
// nothing when a database name does not fit.
void gravarIpCnf(const std::vector<LinhaConexao>& linhas);
void gravarContfil(const std::vector<LinhaEmpresa>& linhas);

// The database code of the last line of ip.cnf (empty: the one-database road).
QString codigoUltimaLinha(const std::vector<LinhaConexao>& linhas);
// contfil.cnf exists and its first line, upper-cased, is "POS": the workstation is a reprint terminal.
bool terminalPOS();

} // namespace connectionfile

// Sets the connection settings of the data modules (user, password, database, host, port; defined
// with them in DataModules.cpp). With valoresDados the given texts are
// copied; without, ip.cnf of the program folder is read line by line and the last line wins (an empty
// file gives five empty settings). Throws std::runtime_error when ip.cnf cannot be read.
void LerConfiguracaoConexao(const QString& usuario, const QString& senha, const QString& banco, const QString& host,
                            const QString& porta, bool valoresDados);
