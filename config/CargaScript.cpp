/*
 * Loads a seed script into its table, one line at a time. The script… functions name table, file
 * and progress maximum, and caminhoScript gives the path. carregarScript reads the whole file,
 * then inside one transaction passes each line through linhaGravaTabela, which parses it with
 * Leitor, and runs the accepted ones. The counts gathered on the way are returned in
 * ResultadoCarga, whose mensagem turns them into text for the user.
 */
#include "config/CargaScript.h"

#include "platform/db/Transaction.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/db/TextoDoErro.h"

#include <QFile>

namespace config {

// The table name serves twice in carregarScript: it is compared with the name in each line and
// joined unquoted to the DELETE, so it must be a plain identifier. The number is for the caller's
// progress panel; the loader does not read it, and a script with another number of lines still
// loads whole.
const ScriptSemente& scriptCfops()
{
    static const ScriptSemente s{QStringLiteral("cfops"), QStringLiteral("cfops.sql"), 625};
    return s;
}
const ScriptSemente& scriptNcm()
{
    static const ScriptSemente s{QStringLiteral("tabelancm"), QStringLiteral("tabela_ncm.sql"), 9151};
    return s;
}
const ScriptSemente& scriptPisCofins()
{
    static const ScriptSemente s{QStringLiteral("tabelacstpiscofins"),
                                 QStringLiteral("tabela_cst_pis_cofins_dados.sql"), 267};
    return s;
}
const ScriptSemente& scriptStNcm()
{
    static const ScriptSemente s{QStringLiteral("tabelastncm"), QStringLiteral("tabela_st_ncm_dados.sql"), 100};
    return s;
}
const ScriptSemente& scriptIbpt()
{
    static const ScriptSemente s{QStringLiteral("tabelaibpt"), QStringLiteral("tabelaibpt_dados.sql"), 11639};
    return s;
}

// `arquivo` is joined as it stands, so it should be a bare file name such as "cfops.sql".
QString caminhoScript(const QString& arquivo)
{
    return paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\sql\\") + arquivo);
}

QString ResultadoCarga::mensagem() const
{
    // Skipped lines of either kind produce a message; an empty text tells the caller that there is
    // nothing to report.
    if (falhas == 0 && recusadas == 0)
        return {};
    QString m = QStringLiteral("Carga concluída: %1 linha(s) gravada(s), %2 linha(s) com erro e %3 linha(s) "
                               "recusada(s) (não gravam esta tabela).")
                    .arg(gravadas)
                    .arg(falhas)
                    .arg(recusadas);
    // Stays empty when lines were just refused, since those did not reach the server and left no
    // error text.
    if (!primeiraFalha.isEmpty())
        m += QStringLiteral("\rPrimeiro erro: ") + primeiraFalha;
    return m;
}

namespace {

// A small reader of one line of SQL text.
class Leitor {
public:
    explicit Leitor(const QString& t) : t_(t) {}

    // Moves the cursor over blanks. The readers below call it first, so blanks between tokens do
    // not matter and a failed attempt may still have skipped some.
    void espacos()
    {
        while (p_ < t_.size() && t_[p_].isSpace())
            ++p_;
    }
    bool fim()
    {
        espacos();
        return p_ >= t_.size();
    }
    // A word (letters, digits, '_'), compared without case.
    bool palavra(QLatin1StringView w)
    {
        espacos();
        const qsizetype n = w.size();
        // The length is tested first, which also covers a cursor past the end, as an escape at the
        // end of the text can leave it. On a mismatch the word is not consumed, so the caller can
        // try another.
        if (p_ + n > t_.size() || QStringView(t_).mid(p_, n).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        // Accepts whole words: "VALUE" does not match the start of "VALUES", because an S follows.
        // That is why linhaGravaTabela asks for both forms.
        if (p_ + n < t_.size() && (t_[p_ + n].isLetterOrNumber() || t_[p_ + n] == u'_'))
            return false;
        p_ += n;
        return true;
    }
    bool simbolo(QChar c)
    {
        espacos();
        if (p_ < t_.size() && t_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    // A name, bare or between back quotes; empty when there is none.
    QString nome()
    {
        espacos();
        if (simbolo(u'`')) {
            // A back quote that is not closed gives an empty name, which callers take as a
            // failure.
            const qsizetype fimNome = t_.indexOf(u'`', p_);
            if (fimNome < 0)
                return {};
            QString n = t_.mid(p_, fimNome - p_);
            p_ = fimNome + 1;
            return n;
        }
        // A bare name stops at a dot, so "outro.cfops" gives "outro" and fails the table
        // comparison.
        const qsizetype inicio = p_;
        while (p_ < t_.size() && (t_[p_].isLetterOrNumber() || t_[p_] == u'_'))
            ++p_;
        return t_.mid(inicio, p_ - inicio);
    }
    // A text between quotes (doubled quote or backslash escapes), a number or NULL.
    bool literal()
    {
        espacos();
        if (p_ >= t_.size())
            return false;
        const QChar q = t_[p_];
        if (q == u'\'' || q == u'"') {
            ++p_;
            while (p_ < t_.size()) {
                if (t_[p_] == u'\\') {
                    // Skips the backslash and the character it escapes, so the quote in 'a\'b'
                    // does not end the text. At the end of the line this may pass the last
                    // character; the loop then stops and the text counts as unterminated.
                    p_ += 2;
                } else if (t_[p_] == q) {
                    // A doubled quote belongs to the text: in 'a''b' the scan goes on to the last
                    // quote.
                    if (p_ + 1 < t_.size() && t_[p_ + 1] == q) {
                        p_ += 2;
                    } else {
                        ++p_;
                        return true;
                    }
                } else {
                    ++p_;
                }
            }
            return false;
        }
        if (palavra(QLatin1StringView("NULL")))
            return true;
        // Reads a number such as -1.5e3: sign, digits and dots, then an exponent if a digit came
        // before. A function call such as NOW() has no digit here, so it is no literal and the
        // line is refused.
        const qsizetype inicio = p_;
        if (t_[p_] == u'-' || t_[p_] == u'+')
            ++p_;
        bool digito = false;
        while (p_ < t_.size() && (t_[p_].isDigit() || t_[p_] == u'.')) {
            digito = digito || t_[p_].isDigit();
            ++p_;
        }
        if (digito && p_ < t_.size() && (t_[p_] == u'e' || t_[p_] == u'E')) {
            ++p_;
            if (p_ < t_.size() && (t_[p_] == u'-' || t_[p_] == u'+'))
                ++p_;
            while (p_ < t_.size() && t_[p_].isDigit())
                ++p_;
        }
        if (!digito)
            p_ = inicio;
        return digito;
    }

private:
    // Held by reference: the text must outlive the reader.
    const QString& t_;
    qsizetype p_ = 0;
};

// The server refused the whole transaction (a deadlock, a lock wait): the load cannot go on.
bool perdeuTransacao(const DbError& e)
{
    // In MySQL 1213 is a deadlock, 1205 a lock wait timeout, and 2000 begins the client library's
    // errors, such as 2006 when the server has gone away. A duplicate key, 1062, gives false, so
    // the load goes on to the next line.
    return e.code() == 1213 || e.code() == 1205 || e.code() >= 2000;
}

} // namespace

bool linhaGravaTabela(const QString& linha, const QString& tabela)
{
    Leitor l(linha);
    if (l.palavra(QLatin1StringView("INSERT"))) {
        // The result is ignored because the word is optional. It is taken after INSERT alone:
        // REPLACE IGNORE fails at INTO.
        l.palavra(QLatin1StringView("IGNORE"));
    } else if (!l.palavra(QLatin1StringView("REPLACE"))) {
        return false;
    }
    if (!l.palavra(QLatin1StringView("INTO")))
        return false;
    if (l.nome().compare(tabela, Qt::CaseInsensitive) != 0)
        return false;
    if (l.simbolo(u'(')) {
        do {
            if (l.nome().isEmpty())
                return false;
        } while (l.simbolo(u','));
        if (!l.simbolo(u')'))
            return false;
    }
    if (!l.palavra(QLatin1StringView("VALUES")) && !l.palavra(QLatin1StringView("VALUE")))
        return false;
    // One turn for each row in parentheses. The number of values is not compared with the columns;
    // a mismatch is left to the server and counted as a failure.
    do {
        if (!l.simbolo(u'('))
            return false;
        do {
            if (!l.literal())
                return false;
        } while (l.simbolo(u','));
        if (!l.simbolo(u')'))
            return false;
    } while (l.simbolo(u','));
    l.simbolo(u';');
    // Anything left after the optional ';' refuses the line, be it a second statement or an ON
    // DUPLICATE KEY clause.
    return l.fim();
}

ResultadoCarga carregarScript(Connection& c, const ScriptSemente& script, const QString& caminho,
                              const std::function<void(int)>& progresso, bool esvaziarAntes)
{
    // The file is read and closed before the transaction starts, so a file that cannot be opened
    // leaves the table untouched and no locks are held while reading.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroScript(QStringLiteral("Não foi possível abrir o arquivo ") + caminho + QStringLiteral(" : ") +
                         arquivo.errorString());
    // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped. An empty file gives no
    // lines at all, yet with esvaziarAntes the table is still emptied.
    QStringList linhas = textfiles::fromCp1252(arquivo.readAll()).split(u'\n');
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast(); // the end of the last line
    arquivo.close();

    ResultadoCarga r;
    db::emTransacao(
        c,
        [&] {
            // The counts start anew with the body, so they describe a single run of it.
            r = ResultadoCarga();
            // DELETE can be rolled back with the rest; in MySQL a TRUNCATE would commit at once
            // and the old rows could not return.
            if (esvaziarAntes)
                c.exec(QStringLiteral("DELETE FROM ") + script.tabela); // the table name is one of the list above
            int feitas = 0;
            for (QString linha : linhas) {
                if (linha.endsWith(u'\r'))
                    linha.chop(1);
                const QString t = linha.trimmed();
                if (!t.isEmpty() && !t.startsWith(QLatin1StringView("--"))) {
                    if (!linhaGravaTabela(t, script.tabela)) {
                        ++r.recusadas;
                    } else {
                        try {
                            c.execRaw(t.toUtf8());
                            ++r.gravadas;
                        } catch (const DbError& e) {
                            // Rethrowing leaves the body, so emTransacao sees the failure.
                            // Counting it as a skipped line would go on after earlier rows were
                            // already lost.
                            if (perdeuTransacao(e))
                                throw;
                            if (r.primeiraFalha.isEmpty())
                                r.primeiraFalha = db::textoAoOperador(e);
                            ++r.falhas;
                        }
                    }
                }
                // Blank, comment and refused lines count too, so the last call reports the number
                // of lines in the file. The callback runs inside the open transaction: a slow one
                // keeps its locks longer.
                if (progresso)
                    progresso(++feitas);
            }
        },
        1);
    return r;
}

} // namespace config
