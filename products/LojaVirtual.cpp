/*
 * Publishes a branch's product promotions to the online shop's database and keeps a local record
 * of each one sent. The configuration files give the connection settings and the key that encrypts
 * the saved shop password; abrirSite then opens the site connection that the other site functions
 * expect. entrar checks the login and yields the client number, which goes into the promotion sent
 * by enviar and limits what excluir may remove. enviar does no checking of its own, so conferir
 * has to pass first. Problems the operator can act on are mostly raised as ErroSite, database
 * failures as DbError.
 */
#include "products/LojaVirtual.h"

#include "core/DataModules.h"
#include "core/Sessao.h"
#include "platform/db/Transaction.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <sodium.h>
#include "platform/db/TextoDoErro.h"

namespace lojaVirtual {

namespace {

const QString arquivoZk = QStringLiteral("c:\\vorudavara\\tolv.net\\ipzks.cnf");
const QString bancoPadrao = QStringLiteral("zuzuvudiri");
const QString paginaPadrao = QStringLiteral("https://www.zuzuvudiri.com.br/");
// Used when the configured host carries no port of its own.
constexpr unsigned portaPadrao = 3307;
// The connector's error for a TLS connection that could not be made (no TLS, certificate refused).
constexpr unsigned erroTls = 2026;

// Refuses a configuration file that is missing or that gives the group or others any permission:
// mode 600 passes, 640 fails on the group's read bit. The message carries the short name, not the
// full path.
void somenteDono(const QString& caminho, const QString& nome)
{
    const QFileInfo f(caminho);
    if (!f.exists())
        throw ErroSite(QStringLiteral("Loja virtual não configurada: falta o arquivo ") + nome + QStringLiteral("."));
    constexpr QFile::Permissions outros =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther;
    if (f.permissions() & outros)
        throw ErroSite(QStringLiteral("O arquivo ") + nome +
                       QStringLiteral(" pode ser lido por outros usuários: restrinja-o ao dono (chmod 600)."));
}

void iniciarSodium()
{
    // sodium_init returns 0 the first time and 1 when the library is already running, so calling
    // this before every operation is harmless; only a negative result is a failure.
    if (sodium_init() < 0)
        throw ErroSite(QStringLiteral("Não foi possível iniciar a criptografia."));
}

} // namespace

QString arquivoConfiguracao()
{
    return paths::map(QStringLiteral("lojavirtual.conf"));
}

// Tells only that the file exists; lerConfiguracao can still refuse it for its permissions or its
// key.
bool configurado()
{
    return QFileInfo::exists(arquivoConfiguracao());
}

// Reads "name=value" lines. Lines starting with '#', lines without '=' and unknown names are
// skipped, and a name given twice keeps its last accepted value. A returned configuration has a
// key of the exact length secretbox needs, which cifrarSenha relies on.
Configuracao lerConfiguracao()
{
    const QString caminho = arquivoConfiguracao();
    // The permissions are checked before the file is opened, so a key from a file others can reach
    // is not used.
    somenteDono(caminho, QStringLiteral("lojavirtual.conf"));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroSite(QStringLiteral("Não foi possível ler o arquivo lojavirtual.conf."));
    Configuracao c;
    c.pagina = paginaPadrao;
    for (const QByteArray& bruta : f.readAll().split('\n')) {
        // Trimming also removes the '\r' of files written with Windows line ends.
        const QString linha = QString::fromUtf8(bruta).trimmed();
        // The split is at the first '=', so the padding at the end of a base64 key stays in the
        // value: "chave=QUI=" gives "chave" and "QUI=".
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (linha.startsWith(QLatin1Char('#')) || igual < 0)
            continue;
        const QString nome = linha.left(igual).trimmed();
        const QString valor = linha.mid(igual + 1).trimmed();
        if (nome == u"ca")
            c.ca = valor;
        else if (nome == u"chave")
            c.chave = QByteArray::fromBase64(valor.toLatin1());
        else if (nome == u"pagina" && !valor.isEmpty())
            c.pagina = valor;
    }
    // fromBase64 skips characters it does not know instead of failing, so the decoded length is
    // the test. A missing key has length 0 and is refused here too.
    if (c.chave.size() != crypto_secretbox_KEYBYTES)
        throw ErroSite(QStringLiteral("A chave da loja virtual em lojavirtual.conf é inválida."));
    return c;
}

// The page can be opened even when the shop is not configured: an ErroSite from the configuration
// gives the default address instead of reaching the caller.
QString paginaInicial()
{
    try {
        return lerConfiguracao().pagina;
    } catch (const ErroSite&) {
        return paginaPadrao;
    }
}

// Puts the connection settings together from two files: the certificate authority from
// lojavirtual.conf, and host, user, password and database from the file that lerConfiguracaoZK
// loads into the data module. The host_zks, usuario_zks, senha_zks and bd_zks fields are therefore
// read only after that call succeeds.
ConnectionSettings conexaoSite(T_dm14& dm)
{
    const Configuracao cfg = lerConfiguracao();
    somenteDono(paths::map(arquivoZk), QStringLiteral("ipzks.cnf"));
    if (!dm.lerConfiguracaoZK())
        throw ErroSite(QStringLiteral("Não foi possível ler o arquivo ipzks.cnf."));
    ConnectionSettings s;
    // Whether a port was written is tested on the text itself, so that a host without one gets the
    // shop's default port: "servidor:3310" uses 3310, "servidor" uses 3307.
    const bool comPorta = dm.host_zks.contains(QLatin1Char(':'));
    const auto [host, porta] = ConnectionSettings::splitHost(dm.host_zks);
    s.host = host;
    s.port = comPorta ? porta : portaPadrao;
    s.user = dm.usuario_zks;
    s.password = dm.senha_zks;
    s.database = dm.bd_zks.isEmpty() ? bancoPadrao : dm.bd_zks;
    // The login's digest and the client's data travel over this connection, so an unencrypted one
    // is not accepted.
    s.tlsRequired = true;
    s.tlsCa = cfg.ca;
    return s;
}

// Reopens the site connection with freshly read settings. The old connection is closed first, so
// if the configuration is refused the data module is left with a closed connection, not one on
// earlier settings.
void abrirSite(T_dm14& dm)
{
    Connection& c = dm.connectZK;
    c.close();
    c.setSettings(conexaoSite(dm));
    try {
        c.open();
    } catch (const DbError& e) {
        // Only the TLS failure is reworded, since its remedy lies with the server or the
        // certificate; other database errors go on unchanged for the caller to handle.
        if (e.code() == erroTls)
            throw ErroSite(QStringLiteral("Conexão segura (TLS) com o site recusada: o servidor não oferece TLS ou "
                                          "seu certificado não foi confirmado.\n") +
                           db::textoAoOperador(e));
        throw;
    }
}

// The digest is taken over the Windows-1252 bytes, where "ç" is one byte and not the two of UTF-8.
// entrar compares it with the site's stored value, so changing the encoding or the hex form would
// refuse passwords that are correct.
QString digestoSenha(const QString& senha)
{
    return QString::fromLatin1(QCryptographicHash::hash(textfiles::toCp1252(senha), QCryptographicHash::Md5).toHex());
}

// Encrypts the shop password for storage as base64 of nonce, authentication code and ciphertext,
// in that order; decifrarSenha reads the same layout. A password of 8 bytes gives 24 + 16 + 8 = 48
// bytes, or 64 characters of text. The key must already have crypto_secretbox_KEYBYTES bytes,
// because its length is not checked here.
QString cifrarSenha(const QByteArray& chave, const QString& senha)
{
    iniciarSodium();
    const QByteArray texto = senha.toUtf8();
    QByteArray saida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + texto.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
    // A new random nonce for every call: secretbox must not see the same nonce twice under one
    // key. It also means the same password encrypts differently each time, so stored values cannot
    // be compared with each other.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(texto.constData()),
                          static_cast<unsigned long long>(texto.size()), nonce,
                          reinterpret_cast<const unsigned char*>(chave.constData()));
    return QString::fromLatin1(saida.toBase64());
}

// Reverses cifrarSenha. An empty or damaged value, a key of the wrong length or a different key
// gives nullopt, never a wrong password.
std::optional<QString> decifrarSenha(const QByteArray& chave, const QString& guardada)
{
    iniciarSodium();
    const QByteArray b = QByteArray::fromBase64(guardada.toLatin1());
    // The length is tested before the subtractions below, which would otherwise go negative. The
    // smallest valid value, 24 + 16 = 40 bytes, is an encrypted empty password.
    if (chave.size() != crypto_secretbox_KEYBYTES ||
        b.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(b.constData());
    // Counts the authentication code and the ciphertext together, as secretbox expects: of 48
    // stored bytes, 24 remain here and 8 are password.
    const qsizetype n = b.size() - crypto_secretbox_NONCEBYTES;
    QByteArray texto(n - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // A non-zero result means the authentication code did not match, so the output buffer must not
    // be used.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(texto.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(n), nonce,
                                   reinterpret_cast<const unsigned char*>(chave.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(texto);
}

LoginGuardado loginGuardado(Connection& local, const QString& filial)
{
    // The comparison is made in SQL so that the screen can learn whether a password is saved
    // without the encrypted text being fetched. A null password compares as null, which reads as 0
    // and so as not saved.
    const DataSet d = local.select(
        QStringLiteral("select loginvorudavara, senhavorudavara <> '' from filiais where codigofilial = :f"),
        {{QStringLiteral("f"), filial}});
    LoginGuardado l;
    if (d.recordCount() > 0) {
        l.email = d.value(0, 0).toString();
        l.temSenha = d.value(0, 1).toInt() != 0;
    }
    return l;
}

// Gives nullopt both when the branch has no saved password and when the saved one does not decrypt
// with this key, for instance after the key was changed; the operator then has to type it again.
std::optional<QString> senhaGuardada(Connection& local, const QString& filial, const QByteArray& chave)
{
    const QString g = local
                          .scalar(QStringLiteral("select senhavorudavara from filiais where codigofilial = :f"),
                                  {{QStringLiteral("f"), filial}})
                          .toString();
    if (g.isEmpty())
        return std::nullopt;
    return decifrarSenha(chave, g);
}

// Checks the login on the site and, only when it is accepted, saves it for the branch in the local
// database. Returns the client's number on the site, or nullopt for a wrong e-mail or password, in
// which case the login saved earlier stays as it was. A failed local update throws even though the
// site accepted the login.
std::optional<qint64> entrar(Connection& site, Connection& local, const QString& filial, const QByteArray& chave,
                             const QString& email, const QString& senha)
{
    QVariant codigo;
    try {
        codigo = site.scalar(QStringLiteral("select codigo from clientes where email = :e and senha = :s limit 1"),
                             {{QStringLiteral("e"), email}, {QStringLiteral("s"), digestoSenha(senha)}});
    } catch (const DbError& e) {
        // The statement holds the password's digest: it is not passed on.
        if (e.doServidor())
            throw DbError::doServidor(e.code(), db::textoAoOperador(e));
        throw DbError(e.code(), db::textoAoOperador(e));
    }
    if (!codigo.isValid())
        return std::nullopt;
    // The password is saved encrypted and not as the digest, because senhaGuardada has to give
    // back the text itself for the next login.
    local.exec(QStringLiteral("update filiais set loginvorudavara = :e, senhavorudavara = :s where codigofilial = :f"),
               {{QStringLiteral("e"), email.left(60)},
                {QStringLiteral("s"), cifrarSenha(chave, senha)},
                {QStringLiteral("f"), filial}});
    return codigo.toLongLong();
}

// Finds the product in its branch's table together with its picture. The inner join makes a
// product without a picture row come back as nullopt, just like an unknown code.
std::optional<ProdutoSite> produtoComFoto(Connection& local, const QString& filial, const QString& codigo)
{
    const QString t = tabelaProdutosDaFilial(filial);
    const DataSet d = local.select(
        QStringLiteral("select p.codigo, p.detalhetecnico, p.validadepromoc, p.descricao, p.unidade, p.precovenda, "
                       "i.imagem, i.imagemthumb, p.descontopromocao from %1 p "
                       "inner join produtosimagens i on p.codigo = i.codigoprod "
                       "where p.codigo = :c and p.codigofilial = :f limit 1")
            .arg(t),
        {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial}});
    if (d.recordCount() == 0)
        return std::nullopt;
    // The values are taken by position, so the order of the select list above and the indexes 0 to
    // 8 must change together.
    ProdutoSite p;
    p.codigo = d.value(0, 0).toString();
    p.detalhetecnico = d.value(0, 1).toString();
    p.validadepromoc = d.value(0, 2).toDate();
    p.descricao = d.value(0, 3).toString();
    p.unidade = d.value(0, 4).toString();
    p.precovenda = Currency::fromString(d.value(0, 5).toString());
    p.imagem = d.value(0, 6).toByteArray();
    p.imagemthumb = d.value(0, 7).toByteArray();
    p.desconto = Currency::fromString(d.value(0, 8).toString());
    return p;
}

// Uses the same arithmetic as listagens::precoPromocional, so that the price sent to the site
// agrees with the printed one: 49.90 less 10 per cent is 44.91. A change to one belongs in the
// other.
Currency precoPromocional(Currency precovenda, Currency desconto)
{
    return (precovenda - precovenda.percent(desconto)).rounded(2);
}

// Writes a price for the site with two decimals and no zero before the point: 0.50 becomes ".50",
// -0.25 becomes "-.25", and 10.50 stays as it is because only a leading "0." is matched.
QString valorSite(Currency v)
{
    QString t = v.toString(2);
    if (t.startsWith(u"0."))
        t.remove(0, 1);
    else if (t.startsWith(u"-0."))
        t.remove(1, 1);
    return t;
}

// Offers the payment text of the branch's latest promotion, the one with the highest inc in the
// local records that enviar writes. It is empty when the branch has sent none.
QString ultimoDetalhePagamento(Connection& local, const QString& filial)
{
    return local
        .scalar(QStringLiteral("select detalhespagamento from produtos_zks where codigofilial = :f "
                               "order by inc desc limit 1"),
                {{QStringLiteral("f"), filial}})
        .toString();
}

QStringList gruposSite(Connection& site)
{
    const DataSet d = site.select(QStringLiteral("select grupo from grupos order by grupo"));
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.value(i, 0).toString();
    return r;
}

QStringList subgruposSite(Connection& site, const QString& grupo)
{
    // The join leaves out subgroups whose group no longer exists in the site's own grupos table.
    const DataSet d = site.select(QStringLiteral("select s.subgrupo from subgrupos s inner join grupos g "
                                                 "on g.grupo = s.grupo where s.grupo = :g order by s.subgrupo"),
                                  {{QStringLiteral("g"), grupo}});
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.value(i, 0).toString();
    return r;
}

// Returns the first problem found, or nullopt when the promotion may be sent. The product's data
// is tested before the login, and a refusal names a field only where the operator can fill it in
// on the spot; missing technical details, unit or price carry none.
std::optional<Recusa> conferir(const Envio& e, const QString& email, const QString& senha)
{
    if (e.detalhes.trimmed().isEmpty())
        return Recusa{QStringLiteral("Ítem não possui descrição dos detalhes técnicos !")};
    if (e.unidade.trimmed().isEmpty())
        return Recusa{QStringLiteral("Ítem não possui unidade cadastrada !")};
    if (e.grupo.trimmed().isEmpty())
        return Recusa{QStringLiteral("Ítem não possui grupo associado !"), Campo::Grupo};
    if (e.subgrupo.trimmed().isEmpty())
        return Recusa{QStringLiteral("Ítem não possui subgrupo associado !"), Campo::Subgrupo};
    if (e.preco.isZero())
        return Recusa{QStringLiteral("Ítem não pode ser exportado sem valor de venda !")};
    if (e.pagamento.trimmed().isEmpty())
        return Recusa{QStringLiteral("Ítem não possui o detalhamento das formas de pagamento !"), Campo::Pagamento};
    if (email.trimmed().isEmpty())
        return Recusa{QStringLiteral("Digite o login para validar o envio !"), Campo::Email};
    // The password is not trimmed as the other texts are, since blanks can be part of it.
    if (senha.isEmpty())
        return Recusa{QStringLiteral("Digite a senha de acesso ao site para validar o envio !"), Campo::Senha};
    return std::nullopt;
}

// Inserts the promotion on the site first and then in the local database. The two are separate
// connections, so no single transaction covers both; when the local insert fails, the site's row
// is deleted again and the original error goes on to the caller. Returns the site's number for the
// promotion, the one excluir needs.
qint64 enviar(Connection& site, Connection& local, const Envio& e)
{
    // A missing picture is sent as null, not as an empty value.
    const auto imagem = [](const QByteArray& b) { return b.isEmpty() ? QVariant() : QVariant(b); };
    site.exec(QStringLiteral("insert into produtos_zks (ip, codigofilial, codigocliente, codigo, descricao, preco, "
                             "precosemdesconto, detalhespagamento, operador, data, grupo, subgrupo, detalhestecnico, "
                             "validade, imagem, imagemthumb) values (:ip, :filial, :cliente, :codigo, :descricao, "
                             ":preco, :semdesconto, :pagamento, :operador, :data, :grupo, :subgrupo, :detalhes, "
                             ":validade, :imagem, :thumb)"),
              {{QStringLiteral("ip"), e.ip},
               {QStringLiteral("filial"), e.filial},
               {QStringLiteral("cliente"), QString::number(e.cliente)},
               {QStringLiteral("codigo"), e.codigo},
               {QStringLiteral("descricao"), e.descricao},
               {QStringLiteral("preco"), valorSite(e.preco)},
               {QStringLiteral("semdesconto"), valorSite(e.precoSemDesconto)},
               {QStringLiteral("pagamento"), e.pagamento},
               {QStringLiteral("operador"), e.operador},
               {QStringLiteral("data"), e.data},
               {QStringLiteral("grupo"), e.grupo},
               {QStringLiteral("subgrupo"), e.subgrupo},
               {QStringLiteral("detalhes"), e.detalhes},
               {QStringLiteral("validade"), e.validade},
               {QStringLiteral("imagem"), imagem(e.imagem)},
               {QStringLiteral("thumb"), imagem(e.imagemthumb)}});
    // Read straight after the insert, before another statement on this connection can change it;
    // the deletion below depends on it.
    const qint64 inc = static_cast<qint64>(site.lastInsertId());
    try {
        // The local record differs from the site's: its preco is the price before the discount,
        // while the site receives both prices, and its date is the local server's current date
        // instead of the one in the promotion.
        local.exec(QStringLiteral("insert into produtos_zks (ip, codigofilial, codigo, descricao, grupo, subgrupo, "
                                  "detalhestecnico, validade, preco, detalhespagamento, operador, data) values (:ip, "
                                  ":filial, :codigo, :descricao, :grupo, :subgrupo, :detalhes, :validade, :preco, "
                                  ":pagamento, :operador, current_date)"),
                   {{QStringLiteral("ip"), e.ip},
                    {QStringLiteral("filial"), e.filial},
                    {QStringLiteral("codigo"), e.codigo},
                    {QStringLiteral("descricao"), e.descricao},
                    {QStringLiteral("grupo"), e.grupo},
                    {QStringLiteral("subgrupo"), e.subgrupo},
                    {QStringLiteral("detalhes"), e.detalhes},
                    {QStringLiteral("validade"), e.validade},
                    {QStringLiteral("preco"), e.precoSemDesconto.toSql()},
                    {QStringLiteral("pagamento"), e.pagamento},
                    {QStringLiteral("operador"), e.operador}});
    } catch (...) {
        // No promotion stays on the site without its local record.
        site.exec(QStringLiteral("delete from produtos_zks where inc = :inc and codigocliente = :cliente"),
                  {{QStringLiteral("inc"), inc}, {QStringLiteral("cliente"), QString::number(e.cliente)}});
        throw;
    }
    return inc;
}

// Lists the client's promotions that are still valid, found by the login e-mail. One whose
// validity ends today is still included, by the site server's date. The first column, inc, is the
// number to hand to excluir.
DataSet promocoesAtivas(Connection& site, const QString& email)
{
    return site.select(QStringLiteral("select p.inc, p.codigo, p.descricao, p.grupo, p.subgrupo, p.detalhestecnico, "
                                      "p.validade, p.preco, p.detalhespagamento, p.operador from produtos_zks p "
                                      "inner join clientes c on c.codigo = p.codigocliente "
                                      "where c.email = :e and p.validade >= current_date order by p.inc"),
                       {{QStringLiteral("e"), email}});
}

// Deletes one promotion from the site. The local record stays, so its payment text can still be
// offered by ultimoDetalhePagamento.
void excluir(Connection& site, qint64 inc, qint64 cliente)
{
    db::emTransacao(site, [&] {
        // The client number is part of the condition, so a number belonging to another shop
        // matches no row.
        const qint64 n =
            site.exec(QStringLiteral("delete from produtos_zks where inc = :inc and codigocliente = :cliente"),
                      {{QStringLiteral("inc"), inc}, {QStringLiteral("cliente"), QString::number(cliente)}});
        // A count of 0 means the promotion is already gone or is another client's. The exception
        // is raised inside the transaction's work, so that it does not end as a success.
        if (n != 1)
            throw ErroSite(QStringLiteral("A promoção não pertence a esta loja ou já foi excluída do site."));
    });
}

} // namespace lojaVirtual
