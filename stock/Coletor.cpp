/*
 * Turns the collector's text file into rows of an open stock count. lerLeituras parses and checks
 * the whole file in memory, and importarColetor then claims the count, inserts the readings,
 * completes them from the product table and writes the archive copy, all inside one transaction.
 * The source file is emptied last, once the commit has succeeded. Database and file system cannot
 * commit together, so copiaFeita tracks whether this import created the copy and must remove it
 * when the transaction fails or is repeated. Expected refusals come back in the result's estado,
 * while database errors are thrown on to the caller.
 */
#include "stock/Coletor.h"

#include "core/Sessao.h"
#include "platform/db/Transaction.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "stock/Balanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace estoque {

namespace {

const QString caminhoWindows = QStringLiteral("c:\\vorudavara\\tolv.net\\importacao\\coletor\\dados_balanco.txt");

// The archive copy could not be written: the transaction is undone.
struct FalhaNaCopia {
    QString erro;
};

} // namespace

QString arquivoColetor()
{
    return paths::resolve(caminhoWindows);
}

QString nomeArquivoColetor()
{
    return QStringLiteral("C:\\vorudavara\\tolv.net\\importacao\\coletor\\dados_balanco.txt");
}

// The name is only as fine as the minute: 5 March 2024 at 14:07 gives
// dados_balanco05_03_2024_1407.txt, and a second import within that minute gets the same name.
QString arquivoCopiaColetor(const QDateTime& instante)
{
    return QFileInfo(arquivoColetor())
        .dir()
        .filePath(QStringLiteral("dados_balanco") + instante.toString(QStringLiteral("dd_MM_yyyy_hhmm")) +
                  QStringLiteral(".txt"));
}

LeituraArquivo lerLeituras(const QByteArray& bytes)
{
    LeituraArquivo r;
    QString texto = textfiles::fromCp1252(bytes);
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(texto.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    // Up to ten digits before the point and four after, which fits the decimal(14,4) the insert
    // reads. "12.5" passes; "12,5", "-1" and an empty field do not.
    static const QRegularExpression numero(QStringLiteral("^\\d{1,10}(\\.\\d{1,4})?$"));
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QString linha = linhas.at(i);
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        QString motivo;
        const QStringList campos = linha.split(QLatin1Char(';'));
        // The order matters: the field count is checked before the second field is read. The limit
        // of 20 characters is the varchar(20) of the insert.
        if (linha.trimmed().isEmpty())
            motivo = QStringLiteral("linha vazia");
        else if (campos.size() != 2)
            motivo = QStringLiteral("a linha deve ter dois campos separados por ';'");
        else if (campos.at(0).trimmed().isEmpty())
            motivo = QStringLiteral("código de barras vazio");
        else if (campos.at(0).trimmed().size() > 20)
            motivo = QStringLiteral("código de barras com mais de 20 caracteres");
        else if (!numero.match(campos.at(1).trimmed()).hasMatch())
            motivo = QStringLiteral("a quantidade não é um número");
        // The first bad line ends the reading and drops the good ones before it, so a caller never
        // receives part of a file.
        if (!motivo.isEmpty()) {
            r.leituras.clear();
            r.linhaErrada = i + 1;
            r.textoErrado = linha;
            r.motivo = motivo;
            return r;
        }
        r.leituras.push_back({campos.at(0).trimmed(), Currency::fromString(campos.at(1).trimmed())});
    }
    return r;
}

Importacao importarColetor(Connection& c, const Sessao& s, qint64 numero, bool deposito, const QDateTime& instante)
{
    Importacao r;
    const QString caminho = arquivoColetor();
    QFile arquivo(caminho);
    if (!QFileInfo::exists(caminho)) {
        r.estado = Importacao::SemArquivo;
        return r;
    }
    // Shares its state with a missing file; only here does erro carry a text.
    if (!arquivo.open(QIODevice::ReadOnly)) {
        r.estado = Importacao::SemArquivo;
        r.erro = arquivo.errorString();
        return r;
    }
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    if (bytes.isEmpty()) {
        r.estado = Importacao::Vazio;
        return r;
    }
    r.leitura = lerLeituras(bytes);
    if (r.leitura.linhaErrada > 0) {
        r.estado = Importacao::LinhaErrada;
        return r;
    }
    r.copia = arquivoCopiaColetor(instante);
    // An early refusal that spares the database work. The NewOnly open further down still decides
    // if the copy appears in between.
    if (QFileInfo::exists(r.copia)) {
        r.estado = Importacao::CopiaExiste;
        return r;
    }
    // Lives outside the transaction body because emTransacao may run that body again after a
    // conflict.
    bool copiaFeita = false;
    try {
        db::emTransacao(c, [&] {
            // A repeated run finds the copy of the undone attempt, which would make the NewOnly
            // open fail.
            if (copiaFeita) {
                QFile::remove(r.copia);
                copiaFeita = false;
            }
            r.estado = Importacao::Importado;
            // The count's claim taken first, and then its row read after the node applied what the
            // cluster committed before it: a closing waits for the import, or the import finds the
            // count closed.
            reivindicarBalanco(c, numero);
            const DataSet h = c.selectCaughtUp(QStringLiteral("select codigofilial, encerrado from contbalanco "
                                                              "where inc = :n for update"),
                                               {{QStringLiteral("n"), numero}});
            // Returning from the body ends the transaction normally with no rows inserted, and the
            // state set here stops the later steps.
            if (h.isEmpty() || h.field(0, QStringLiteral("encerrado")).asString() == QLatin1String("S")) {
                r.estado = Importacao::Encerrado;
                return;
            }
            if (h.field(0, QStringLiteral("codigofilial")).asString() != s.filial) {
                r.estado = Importacao::OutraFilial;
                return;
            }
            // The readings go in batches, each one bound value holding its batch as a JSON array.
            const auto& l = r.leitura.leituras;
            // With 2500 readings the batches hold 1000, 1000 and 500 rows.
            for (size_t i = 0; i < l.size(); i += loteColetor) {
                QJsonArray lote;
                for (size_t j = i; j < std::min(l.size(), i + loteColetor); ++j)
                    lote.append(QJsonArray{l[j].codigobarras, l[j].quantidade.toString(4)});
                // The ordinality column keeps the rows in file order. Quantities travel as text,
                // so they never pass through a JSON floating-point number.
                c.exec(
                    QStringLiteral("insert into balanco (codigofilial, numero, data, codigobarras, quantidade, usuario) "
                                   "select :f, :n, current_date, j.b, j.q, :u from json_table(:dados, '$[*]' columns "
                                   "(o for ordinality, b varchar(20) path '$[0]', q decimal(14,4) path '$[1]')) j "
                                   "order by j.o"),
                    {{QStringLiteral("f"), s.filial},
                     {QStringLiteral("n"), numero},
                     {QStringLiteral("u"), s.operador.left(10)},
                     {QStringLiteral("dados"), QString::fromUtf8(QJsonDocument(lote).toJson(QJsonDocument::Compact))}});
            }
            r.linhas = qint64(l.size());
            // The rows just read (no product yet) take the product of their barcode.
            c.exec(QStringLiteral("update balanco b join %1 p on p.codigobarras = b.codigobarras and "
                                  "p.codigofilial = b.codigofilial set b.codigo = p.codigo, b.descricao = p.descricao, "
                                  "b.quantidadeatual = p.quantidade, b.custo = p.custo, b.customedio = p.customedio, "
                                  "b.precovenda = p.precovenda, b.diferenca = b.quantidade - p.quantidade, %2 "
                                  "where b.numero = :n and b.codigofilial = :f and b.codigo is null and "
                                  "b.qtdprateleiras = 0 and b.qtddeposito = 0")
                       .arg(tabelaProdutosDaFilial(s.filial), deposito
                                                                  ? QStringLiteral("b.qtddeposito = b.quantidade")
                                                                  : QStringLiteral("b.qtdprateleiras = b.quantidade")),
                   {{QStringLiteral("n"), numero}, {QStringLiteral("f"), s.filial}});
            // Counts over the whole count, so rows left without a product by an earlier import are
            // included.
            r.semProduto = c.scalar(QStringLiteral("select count(*) from balanco where numero = :n and codigo is null"),
                                    {{QStringLiteral("n"), numero}})
                               .toLongLong();
            // The archive copy, the bytes as read, before the commit: no copy, nothing imported.
            QFile copia(r.copia);
            if (!copia.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw FalhaNaCopia{copia.errorString()};
            // Set only after the open succeeded, so the cleanup never deletes a copy that another
            // import created.
            copiaFeita = true;
            // The flush brings out a write error while the rows can still be undone.
            if (copia.write(bytes) != bytes.size() || !copia.flush())
                throw FalhaNaCopia{copia.errorString()};
            copia.close();
        });
    } catch (const FalhaNaCopia& f) {
        if (copiaFeita)
            QFile::remove(r.copia);
        // Our own copy is gone by now, so a file still under that name belongs to someone else and
        // explains the failure.
        r.estado = QFileInfo::exists(r.copia) ? Importacao::CopiaExiste : Importacao::FalhaCopia;
        r.erro = f.erro;
        r.linhas = 0;
        return r;
    } catch (...) {
        // A failure at the commit also lands here; a copy left behind would claim an import that
        // never happened and block a retry in the same minute.
        if (copiaFeita)
            QFile::remove(r.copia);
        throw;
    }
    // A refused count leaves the collector file as it was, ready for another import.
    if (r.estado != Importacao::Importado)
        return r;
    // Imported and archived: the collector starts clean.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The rows and the copy are already final here, so this state does not mean that nothing
        // was imported.
        r.estado = Importacao::FalhaLimpeza;
        r.erro = arquivo.errorString();
    }
    return r;
}

} // namespace estoque
