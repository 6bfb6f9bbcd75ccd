// The shopping site against a stand-in: a second database on the private server, reached over TLS with
// the certificate the database script made. The password digest, the stored password, the refusals of
// the upload, both rows of a promotion sent with the picture bytes, a server without TLS, the consult
// and the deletion limited to the shop's rows, and both windows driven by keys and clicks.

#include "core/ConnectionFile.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Navegador.h"
#include "products/LojaVirtual.h"
#include "products/screens/LoginSite.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_frmConsultaZKShopp.h"
#include "products/screens/T_frmUploadZKshop.h"
#include "products/tests/EstoqueFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace loja_virtual_test {

using namespace testkit;

// The tests pass this 32-byte key straight to the password functions, and configurar writes the
// same key in base64 to the settings file, so both routes must agree on it.
const QByteArray chave(32, 'k');

// Truncating lets a test rewrite a file that is already there. ASSERT_TRUE needs a void function
// and returns from this helper only, so the caller goes on after a failed open.
void gravarPrivado(const QString& caminho, const QByteArray& conteudo, QFile::Permissions p)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
    f.close();
    // The permissions replace the whole mode, even of an existing file, so writing a file again
    // also undoes what a test loosened. RecusasDaConexao counts on this between its cases.
    f.setPermissions(p);
}

// Owner read and write only, mode 0600. RecusasDaConexao adds one reader bit to it at a time.
constexpr QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner;

// Each test starts from emptied site tables and from settings that connect. The tests then call
// lojaVirtual directly or drive the windows, and compare the rows on both sides. Two tables are
// named produtos_zks: the plain name is the shop's own, and the name prefixed with banco is the
// site's.
class LojaVirtualTest : public estoque_teste::EstoqueTeste {
public:
    void SetUp() override
    {
        EstoqueTeste::SetUp();
        glb_ip = QStringLiteral("CAIXA1");
        // The stand-in site's database, one per test database (its name fits the 20 columns of ipzks.cnf).
        banco = QStringLiteral("zks%1").arg(qHash(testkit::databaseSettings().database) % 100000000u);
        // The remainder keeps the number to eight digits, so the name has at most 11 characters.
        // Database and tables stay after the run, hence "if not exists" here and the deletes
        // further down.
        c.exec(QStringLiteral("create database if not exists %1").arg(banco));
        // The prefix that takes the place of %1 and sends a statement to the site's tables, not to
        // the local ones of the same name.
        const QString t = banco + QLatin1Char('.');
        c.exec(QStringLiteral("create table if not exists %1clientes (codigo int primary key, email varchar(60), "
                              "senha varchar(32))")
                   .arg(t));
        c.exec(QStringLiteral("create table if not exists %1grupos (grupo varchar(50) primary key)").arg(t));
        c.exec(QStringLiteral("create table if not exists %1subgrupos (grupo varchar(50), subgrupo varchar(50),"
                              " primary key (grupo, subgrupo))")
                   .arg(t));
        c.exec(QStringLiteral("create table if not exists %1produtos_zks (inc int auto_increment primary key, "
                              "ip varchar(20), codigofilial varchar(5), codigocliente varchar(10), codigo varchar(20), "
                              "descricao varchar(50), preco decimal(12,2), precosemdesconto decimal(12,2), "
                              "detalhespagamento text, operador varchar(10), data date, grupo varchar(50), "
                              "subgrupo varchar(50), detalhestecnico text, validade date, imagem longblob, "
                              "imagemthumb longblob, imagem1 longblob, imagem2 longblob, imagem3 longblob, "
                              "imagem4 longblob)")
                   .arg(t));
        // Deleting rows does not restart the auto_increment of inc, so a test must use the number
        // enviar returns, or insert its own, and not expect 1.
        for (const char* tab : {"clientes", "grupos", "subgrupos", "produtos_zks"})
            c.exec(QStringLiteral("delete from %1%2").arg(t, QLatin1String(tab)));
        // The site keeps the md5 of the password, not its text. Shop 7 is the one the tests log in
        // with; shop 8 is there to show that its rows are left alone.
        c.exec(QStringLiteral("insert into %1clientes values (7, 'loja@x.com', md5('senha')), "
                              "(8, 'outra@x.com', md5('outra'))")
                   .arg(t));
        // Two groups, each with its own subgroup, so that picking ESPORTE and BOLAS in the window
        // is a real choice.
        c.exec(QStringLiteral("insert into %1grupos values ('CASA'), ('ESPORTE')").arg(t));
        c.exec(QStringLiteral("insert into %1subgrupos values ('CASA', 'COZINHA'), ('ESPORTE', 'BOLAS')").arg(t));
        // The plain names are the local tables: the shop's record of what it sent, and the product
        // pictures.
        testkit::clearTables({"produtos_zks", "produtosimagens"});
        configurar(qEnvironmentVariable("TOLV_TEST_DB_TLS_CA"));
        ASSERT_FALSE(qEnvironmentVariable("TOLV_TEST_DB_TLS_CA").isEmpty())
            << "o servidor de testes precisa de TLS: scripts/db.sh stop && scripts/db.sh start";
    }
    // GoogleTest runs this even when SetUp failed, so the two files do not stay behind for another
    // test. The site's database is kept.
    void TearDown() override
    {
        QFile::remove(lojaVirtual::arquivoConfiguracao());
        QFile::remove(paths::map(QStringLiteral("ipzks.cnf")));
    }
    // The settings file and ipzks.cnf for the stand-in site on the private server.
    void configurar(const QString& ca, const QString& porta = qEnvironmentVariable("TOLV_TEST_DB_PORT"))
    {
        // One name=value per line. The page address is the one the window test later expects to
        // see opened.
        gravarPrivado(lojaVirtual::arquivoConfiguracao(),
                      "ca=" + ca.toUtf8() + "\nchave=" + chave.toBase64() + "\npagina=https://site.exemplo/\n", dono);
        // One line of fixed columns: 50 for host and port, then 20 each for password, user and
        // database, 110 in all. Changing a width or the order shifts every field after it.
        const QString linha = connectionfile::pad(QStringLiteral("127.0.0.1:") + porta, 50) +
                              connectionfile::pad(qEnvironmentVariable("TOLV_TEST_DB_PASSWORD"), 20) +
                              connectionfile::pad(qEnvironmentVariable("TOLV_TEST_DB_USER"), 20) +
                              connectionfile::pad(banco, 20);
        // Latin-1 gives one byte per character, so the columns are also byte positions.
        gravarPrivado(paths::map(QStringLiteral("ipzks.cnf")), linha.toLatin1() + "\r\n", dono);
    }
    // Puts the site's database in place of %1 and reads with the same helper as the local checks,
    // so a check does not need connectZK to be open.
    QString site(const QString& sql) { return s(sql.arg(banco + QLatin1Char('.'))); }
    // A product at 10.00 with 15% off: the window must offer 10 - 1.50 = 8.50 as the price and
    // send 10.00 as the price without discount.
    void produtoPromovido(const QByteArray& foto)
    {
        produto(QStringLiteral("1"), QStringLiteral("BOLA"), "1", QStringLiteral("produtos"), QStringLiteral("00001"),
                {{QStringLiteral("precovenda"), QStringLiteral("10")},
                 {QStringLiteral("situacao"), QStringLiteral("Promoção")},
                 {QStringLiteral("descontopromocao"), QStringLiteral("15")},
                 {QStringLiteral("detalhetecnico"), QStringLiteral("couro")}});
        // The picture is bound as a parameter, so its raw bytes never pass through the text of the
        // statement.
        c.exec(QStringLiteral("insert into produtosimagens (codigoprod, codigofilial, imagem, imagemthumb) "
                              "values ('1', '00001', :i, :t)"),
               {{QStringLiteral("i"), foto}, {QStringLiteral("t"), QByteArray("mini")}});
    }
    // A complete upload that conferir accepts. Tests spoil one field of a fresh copy, so a new
    // mandatory field must be filled here as well.
    lojaVirtual::Envio envio()
    {
        lojaVirtual::Envio e;
        e.ip = QStringLiteral("CAIXA1");
        e.filial = QStringLiteral("00001");
        e.operador = QStringLiteral("ANA");
        e.cliente = 7;
        e.codigo = QStringLiteral("1");
        e.descricao = QStringLiteral("BOLA");
        e.unidade = QStringLiteral("UN");
        // Far from the full price of 10, so that swapped price columns would show in the row
        // comparison.
        e.preco = Currency::fromString(u"0.75");
        e.precoSemDesconto = Currency::fromUnits(10);
        e.pagamento = QStringLiteral("3x sem juros");
        e.grupo = QStringLiteral("ESPORTE");
        e.subgrupo = QStringLiteral("BOLAS");
        e.detalhes = QStringLiteral("couro");
        e.data = QDate(2026, 12, 14);
        e.validade = QDate(2026, 12, 31);
        // The bytes include a zero and values above 7F: a copy that stopped at the zero or went
        // through a character set would not match the hex read back.
        e.imagem = QByteArray::fromHex("FFD86A706567006279746573");
        e.imagemthumb = QByteArray("mini");
        return e;
    }
    QString banco;
};

TEST_F(LojaVirtualTest, SenhasEValores)
{
    EXPECT_EQ(lojaVirtual::digestoSenha(QStringLiteral("senha")), QStringLiteral("e8d95a51f3af4a3b134bf6bb680a213a"));
    // One byte per character, Windows-1252 outside ASCII.
    EXPECT_EQ(lojaVirtual::digestoSenha(QStringLiteral("sé€")), QStringLiteral("428fc18bea632382408f9dcf98930505"));
    // The test asks only that the cipher text hides the password and can be turned back, not for
    // an exact text.
    const QString g = lojaVirtual::cifrarSenha(chave, QStringLiteral("senha"));
    EXPECT_FALSE(g.contains(QStringLiteral("senha")));
    EXPECT_EQ(lojaVirtual::decifrarSenha(chave, g), std::optional<QString>(QStringLiteral("senha")));
    // Another key of the right length gives no value at all, not a wrong password.
    EXPECT_FALSE(lojaVirtual::decifrarSenha(QByteArray(32, 'x'), g));
    // Two decimals always, and no zero before the point under 1: 0.75 becomes ".75" while 8.5
    // becomes "8.50".
    const struct {
        const char* valor;
        const char* site;
    } valores[] = {{"0.75", ".75"}, {"8.5", "8.50"}, {"10", "10.00"}, {"1234.5", "1234.50"}};
    for (const auto& v : valores)
        EXPECT_EQ(lojaVirtual::valorSite(Currency::fromString(QString::fromLatin1(v.valor))), QLatin1String(v.site));
    // 15% of 10 is 1.50, which leaves 8.50.
    EXPECT_EQ(lojaVirtual::precoPromocional(Currency::fromUnits(10), Currency::fromUnits(15)).toString(),
              QStringLiteral("8.50"));
}

TEST_F(LojaVirtualTest, EntrarGuardaLoginCifrado)
{
    lojaVirtual::abrirSite(_dm14());
    Connection& zk = _dm14().connectZK;
    // The server reports an empty Ssl_cipher for a plain session, so 1 proves that this session is
    // encrypted.
    EXPECT_EQ(zk.scalar(QStringLiteral("select variable_value <> '' from information_schema.session_status "
                                       "where variable_name = 'Ssl_cipher'"))
                  .toInt(),
              1);
    // A wrong password gives no shop number, and the branch's login columns must stay unfilled.
    // The comparison with QString() accepts both null and empty.
    EXPECT_FALSE(lojaVirtual::entrar(zk, c, QStringLiteral("00001"), chave, QStringLiteral("loja@x.com"),
                                     QStringLiteral("errada")));
    EXPECT_EQ(s(QStringLiteral("select concat(loginvorudavara, senhavorudavara) from filiais "
                               "where codigofilial = '00001'")),
              QString());
    // The right password returns the shop's code in clientes, which enviar and excluir then use as
    // the owner of the rows.
    EXPECT_EQ(lojaVirtual::entrar(zk, c, QStringLiteral("00001"), chave, QStringLiteral("loja@x.com"),
                                  QStringLiteral("senha")),
              std::optional<qint64>(7));
    EXPECT_EQ(s(QStringLiteral("select loginvorudavara from filiais where codigofilial = '00001'")),
              QStringLiteral("loja@x.com"));
    const QString guardada = s(QStringLiteral("select senhavorudavara from filiais where codigofilial = '00001'"));
    // The column must not hold the plain password, yet the same key must bring it back.
    EXPECT_NE(guardada, QStringLiteral("senha"));
    EXPECT_EQ(lojaVirtual::senhaGuardada(c, QStringLiteral("00001"), chave),
              std::optional<QString>(QStringLiteral("senha")));
    // The tests share _dm14(), so the connection is closed here and the next test opens its own
    // with its own settings.
    zk.close();
}

// The settings refused: files others can read, a CA that does not confirm the certificate, a server
// that speaks no TLS.
TEST_F(LojaVirtualTest, RecusasDaConexao)
{
    // Tries to open the site and returns the refusal, or "aberta" when it opened. Both paths close
    // the connection, so each call starts afresh with the files as they are at that moment.
    const auto erro = [] {
        try {
            lojaVirtual::abrirSite(_dm14());
        } catch (const lojaVirtual::ErroSite& e) {
            _dm14().connectZK.close();
            return e.mensagem();
        }
        _dm14().connectZK.close();
        return QStringLiteral("aberta");
    };
    // The untouched settings must connect first; otherwise a later refusal could have some other
    // cause than the one change made for it.
    EXPECT_EQ(erro(), QStringLiteral("aberta"));
    QFile(lojaVirtual::arquivoConfiguracao()).setPermissions(dono | QFile::ReadOther);
    EXPECT_EQ(erro(), QStringLiteral("O arquivo lojavirtual.conf pode ser lido por outros usuários: restrinja-o ao "
                                     "dono (chmod 600)."));
    // Writes lojavirtual.conf back with owner-only permissions, so that the next refusal can only
    // come from ipzks.cnf.
    configurar(qEnvironmentVariable("TOLV_TEST_DB_TLS_CA"));
    // Here the extra reader is the group, where the case before used everyone else: either bit is
    // enough to refuse.
    QFile(paths::map(QStringLiteral("ipzks.cnf"))).setPermissions(dono | QFile::ReadGroup);
    EXPECT_EQ(erro(), QStringLiteral("O arquivo ipzks.cnf pode ser lido por outros usuários: restrinja-o ao dono "
                                     "(chmod 600)."));
    // A CA that did not sign the server's certificate.
    QString ca = qEnvironmentVariable("TOLV_TEST_DB_TLS_CA");
    // The server's own certificate stands in the same folder and is a readable file, but it did
    // not issue the certificate. The variable's path must contain "ca.pem", or nothing is replaced
    // and the connection opens.
    ca.replace(QStringLiteral("ca.pem"), QStringLiteral("server-cert.pem"));
    configurar(ca);
    EXPECT_TRUE(erro().startsWith(QStringLiteral("Conexão segura (TLS) com o site recusada"))) << erro().toStdString();

    // A server that offers no TLS: a greeting without the TLS capability.
    const int ouvinte = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one; getsockname then writes it into the
    // same structure for configurar to use.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(ouvinte, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Listening starts before the thread does, so a connection that arrives before accept waits in
    // the queue and is not refused.
    ASSERT_EQ(::listen(ouvinte, 1), 0);
    socklen_t n = sizeof a;
    ::getsockname(ouvinte, reinterpret_cast<sockaddr*>(&a), &n);
    // erro() blocks while it connects, so the server needs a thread of its own. It serves one
    // connection: it sends the greeting, waits for the client and closes. accept has no time
    // limit, so erro() must reach this port or join would wait for ever.
    std::thread servidor([ouvinte] {
        const int s = ::accept(ouvinte, nullptr, nullptr);
        QByteArray p;
        p += char(10);
        // The explicit length keeps the closing zero: 21 characters and the terminator. The other
        // pieces with zeros give their length for the same reason.
        p += QByteArray("5.5.5-10.11.0-MariaDB", 22);
        p += QByteArray("\x01\x00\x00\x00", 4);
        p += QByteArray("abcdefgh\x00", 9);
        p += QByteArray("\xff\xf7", 2); // capabilities without CLIENT_SSL (0x0800)
        p += char(0x21);
        p += QByteArray("\x02\x00", 2);
        // The upper half of the capabilities: 0x0008 here means 0x00080000, authentication by
        // plugin, which is why the packet ends with a plugin name.
        p += QByteArray("\x08\x00", 2);
        // The length of the challenge, sent in two parts: 8 bytes above, 12 below and a closing
        // zero make 21. Change a part and this number must follow.
        p += char(21);
        p += QByteArray(10, '\0');
        p += QByteArray("ijklmnopqrst\x00", 13);
        p += QByteArray("mysql_native_password\x00", 22);
        QByteArray pacote;
        // The packet header is three length bytes, lowest first, and a sequence number. The body
        // has 89 bytes, so the header is 59 00 00 00 in hex.
        pacote += char(p.size() & 0xff);
        pacote += char((p.size() >> 8) & 0xff);
        pacote += char(0);
        pacote += char(0);
        pacote += p;
        ::write(s, pacote.constData(), pacote.size());
        // The read holds the socket open until the client answers or hangs up, so the greeting is
        // not cut off by the close.
        char b[512];
        ::read(s, b, sizeof b);
        ::close(s);
    });
    // The good CA comes back together with the new port, so the missing TLS is the only thing left
    // to refuse.
    configurar(qEnvironmentVariable("TOLV_TEST_DB_TLS_CA"), QString::number(ntohs(a.sin_port)));
    const QString e = erro();
    // The thread must end before its listening socket is closed, and a std::thread destroyed
    // without join would end the whole program.
    servidor.join();
    ::close(ouvinte);
    EXPECT_TRUE(e.startsWith(QStringLiteral("Conexão segura (TLS) com o site recusada: o servidor não oferece TLS")))
        << e.toStdString();
}

TEST_F(LojaVirtualTest, RecusasDoEnvio)
{
    // One refusal: mudar spoils the upload, the e-mail or the password, and campo is the input
    // that conferir must point to.
    struct Caso {
        std::function<void(lojaVirtual::Envio&, QString&, QString&)> mudar;
        QString mensagem;
        lojaVirtual::Campo campo;
    };
    using lojaVirtual::Campo;
    // Details, unit and price are refused with Campo::Nenhum; the other cases name the input to
    // fill in.
    const Caso casos[] = {
        {[](auto& e, auto&, auto&) { e.detalhes.clear(); },
         QStringLiteral("Ítem não possui descrição dos detalhes técnicos !"), Campo::Nenhum},
        {[](auto& e, auto&, auto&) { e.unidade.clear(); }, QStringLiteral("Ítem não possui unidade cadastrada !"),
         Campo::Nenhum},
        {[](auto& e, auto&, auto&) { e.grupo.clear(); }, QStringLiteral("Ítem não possui grupo associado !"),
         Campo::Grupo},
        {[](auto& e, auto&, auto&) { e.subgrupo.clear(); }, QStringLiteral("Ítem não possui subgrupo associado !"),
         Campo::Subgrupo},
        {[](auto& e, auto&, auto&) { e.preco = Currency(); },
         QStringLiteral("Ítem não pode ser exportado sem valor de venda !"), Campo::Nenhum},
        {[](auto& e, auto&, auto&) { e.pagamento.clear(); },
         QStringLiteral("Ítem não possui o detalhamento das formas de pagamento !"), Campo::Pagamento},
        {[](auto&, auto& email, auto&) { email.clear(); }, QStringLiteral("Digite o login para validar o envio !"),
         Campo::Email},
        {[](auto&, auto&, auto& senha) { senha.clear(); },
         QStringLiteral("Digite a senha de acesso ao site para validar o envio !"), Campo::Senha},
    };
    for (const Caso& k : casos) {
        // Every case starts from a complete upload and login, so it has exactly one fault and the
        // order of the checks in conferir does not matter.
        lojaVirtual::Envio e = envio();
        QString email = QStringLiteral("loja@x.com"), senha = QStringLiteral("senha");
        k.mudar(e, email, senha);
        const auto r = lojaVirtual::conferir(e, email, senha);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mensagem, k.mensagem);
        EXPECT_EQ(r->campo, k.campo) << k.mensagem.toStdString();
    }
    // The unspoiled upload passes, which shows that each refusal above came from its own change.
    EXPECT_FALSE(lojaVirtual::conferir(envio(), QStringLiteral("loja@x.com"), QStringLiteral("senha")));
}

// Both rows with the picture bytes; a failing local record takes the site row away again.
TEST_F(LojaVirtualTest, EnvioGravaOsDoisLados)
{
    lojaVirtual::abrirSite(_dm14());
    Connection& zk = _dm14().connectZK;
    const qint64 inc = lojaVirtual::enviar(zk, c, envio());
    // concat_ws skips nulls, so coalesce gives the unused imagem1 a visible "-". The hex form lets
    // the picture be compared as text.
    EXPECT_EQ(site(QStringLiteral("select concat_ws('|', ip, codigofilial, codigocliente, codigo, descricao, preco, "
                                  "precosemdesconto, detalhespagamento, operador, data, grupo, subgrupo, "
                                  "detalhestecnico, validade, hex(imagem), imagemthumb, coalesce(imagem1, '-')) "
                                  "from %1produtos_zks where inc = ") +
                   QString::number(inc)),
              QStringLiteral("CAIXA1|00001|7|1|BOLA|0.75|10.00|3x sem juros|ANA|2026-12-14|ESPORTE|BOLAS|couro|"
                             "2026-12-31|FFD86A706567006279746573|mini|-"));
    // The local row differs from the site's: preco is the 10.00 without discount, not 0.75, and
    // data is the server's current day, not the 2026-12-14 of the upload.
    EXPECT_EQ(s(QStringLiteral("select concat_ws('|', ip, codigofilial, codigo, descricao, grupo, subgrupo, "
                               "detalhestecnico, validade, preco, detalhespagamento, operador, "
                               "data = current_date) from produtos_zks")),
              QStringLiteral("CAIXA1|00001|1|BOLA|ESPORTE|BOLAS|couro|2026-12-31|10.00|3x sem juros|ANA|1"));
    EXPECT_EQ(lojaVirtual::ultimoDetalhePagamento(c, QStringLiteral("00001")), QStringLiteral("3x sem juros"));

    // The plain name puts the trigger on the local table, so the site accepts its row and only the
    // second half of the upload fails.
    c.exec(QStringLiteral("create trigger zks_falha before insert on produtos_zks for each row "
                          "signal sqlstate '45000' set message_text = 'falha local'"));
    EXPECT_THROW(lojaVirtual::enviar(zk, c, envio()), DbError);
    // A trigger outlives the connection, so it goes before the remaining check; left in place it
    // would fail every later local insert.
    c.exec(QStringLiteral("drop trigger zks_falha"));
    // Only the first upload is left: the second one's site row was taken back when its local row
    // failed.
    EXPECT_EQ(site(QStringLiteral("select count(*) from %1produtos_zks")), QStringLiteral("1"));
    zk.close();
}

TEST_F(LojaVirtualTest, ConsultaEExclusao)
{
    const QString t = banco + QLatin1Char('.');
    // One row per rule: a promotion ending today still counts, another branch of the same shop
    // counts, one that ended yesterday does not, and neither does another shop's. The server works
    // out the dates, so they hold on any day.
    c.exec(
        QStringLiteral("insert into %1produtos_zks (inc, codigofilial, codigocliente, descricao, validade) values "
                       "(1, '00001', '7', 'HOJE', current_date), (2, '00002', '7', 'OUTRA FILIAL', "
                       "current_date + interval 3 day), (3, '00001', '7', 'VENCIDA', current_date - interval 1 day), "
                       "(4, '00001', '8', 'OUTRA LOJA', current_date)")
            .arg(t));
    lojaVirtual::abrirSite(_dm14());
    Connection& zk = _dm14().connectZK;
    const DataSet d = lojaVirtual::promocoesAtivas(zk, QStringLiteral("loja@x.com"));
    QStringList nomes;
    for (int i = 0; i < d.recordCount(); ++i)
        nomes << d.value(i, d.fieldIndex(QStringLiteral("descricao"))).toString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("HOJE"), QStringLiteral("OUTRA FILIAL")}));
    // Another shop's row is not deleted.
    EXPECT_THROW(lojaVirtual::excluir(zk, 4, 7), lojaVirtual::ErroSite);
    // The refusal must come without a deletion: row 4 belongs to shop 8 and was asked for as shop
    // 7.
    EXPECT_EQ(site(QStringLiteral("select count(*) from %1produtos_zks where inc = 4")), QStringLiteral("1"));
    lojaVirtual::excluir(zk, 1, 7);
    EXPECT_EQ(site(QStringLiteral("select group_concat(inc order by inc) from %1produtos_zks")),
              QStringLiteral("2,3,4"));
    zk.close();
}

// The main road: the register's site menu publishes the promoted product (site lists by the mouse, the
// payment details, the login typed), then the consult lists it and deletes it.
TEST_F(LojaVirtualTest, PublicarConsultarExcluirPelasJanelas)
{
    // The length 11 is four bytes and seven letters. A hex escape takes every hex digit that
    // follows, so the letter after \xe0 must not be one of a to f. The content is no complete
    // picture, yet must arrive unchanged.
    const QByteArray foto("\xff\xd8\xff\xe0naoabre", 11);
    produtoPromovido(foto);
    listar();
    Responder r;
    QList<QUrl> abertos;
    // The real opener is copied and put back at the end, because the replacement refers to a local
    // list that is gone when the test returns.
    const auto abridor = ui::abridorDeEnderecos();
    ui::abridorDeEnderecos() = [&](const QUrl& u) { abertos << u; };
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    ASSERT_TRUE(f.btZUZuvudiri->isEnabled());
    QMenu* menu = f.btZUZuvudiri->menu();
    ASSERT_TRUE(menu);
    // Finds an item by its exact caption and returns null when there is none. Callers trigger the
    // result at once, so a changed caption must be changed here too. The cast gives both returns
    // one type, which the lambda needs.
    const auto item = [menu](const QString& texto) {
        for (QAction* a : menu->actions())
            if (a->text() == texto)
                return a;
        return static_cast<QAction*>(nullptr);
    };
    // The handler is set before the item is triggered, because it drives the dialog while trigger
    // is still running.
    r.onDialog([&](QDialog& d) {
        auto& u = dynamic_cast<T_frmUploadZKshop&>(d);
        mostrar(u);
        EXPECT_EQ(u.txtPreco->text(), QStringLiteral("8.50"));
        // The proposed validity is a week from the program's own clock, so the test asks that
        // clock and not the system's.
        EXPECT_EQ(u.txtValidade->date(), relogio::hoje().addDays(7));
        clicar(u.btCadastrar);
        // First without the login: refused.
        escolherComMouse(u.cboGrupo, QStringLiteral("ESPORTE"));
        // Picked after the group, because a subgroup belongs to one: the site has BOLAS under
        // ESPORTE only.
        escolherComMouse(u.cboSubgrupo, QStringLiteral("BOLAS"));
        clicarEm(u.txtPagamento);
        digitar(QStringLiteral("3x sem juros"));
        clicar(u.btEnviar);
        EXPECT_EQ(r.texts().mid(r.texts().size() - 2),
                  (QStringList{QStringLiteral("Digite o login para validar o envio !"),
                               QStringLiteral("Promoção não foi enviada !")}));
        // The refusal moves the focus to the empty e-mail, so the next typing lands there without
        // a click.
        EXPECT_EQ(focado(), u.login->txtEmail);
        digitar(QStringLiteral("loja@x.com"));
        clicarEm(u.login->txtSenha);
        digitar(QStringLiteral("errada"));
        clicar(u.btEnviar);
        EXPECT_EQ(r.lastText(), QStringLiteral("Acesso negado !"));
        clicarEm(u.login->txtSenha);
        // Typing replaces the selection; without it the field would hold both the wrong and the
        // right password.
        u.login->txtSenha->selectAll();
        digitar(QStringLiteral("senha"));
        clicar(u.btEnviar);
        EXPECT_EQ(r.lastText(), QStringLiteral("Enviado com sucesso !"));
        return u.result();
    });
    item(QStringLiteral("Exportar Produto para o site"))->trigger();
    // Exactly one address was opened in the whole visit, the page named in the settings file.
    EXPECT_EQ(abertos, QList<QUrl>{QUrl(QStringLiteral("https://site.exemplo/"))});
    // The server compares the picture itself and answers 1 when every byte is the same.
    EXPECT_EQ(site(QStringLiteral("select concat_ws('|', codigocliente, preco, precosemdesconto, grupo, subgrupo, "
                                  "imagem = unhex('") +
                   QString::fromLatin1(foto.toHex()) + QStringLiteral("')) from %1produtos_zks")),
              QStringLiteral("7|8.50|10.00|ESPORTE|BOLAS|1"));
    EXPECT_NE(s(QStringLiteral("select senhavorudavara from filiais where codigofilial = '00001'")),
              QStringLiteral("senha"));

    // The consult opens with the stored login (the password only as a placeholder).
    r.clear();
    r.onDialog([&](QDialog& d) {
        auto& k = dynamic_cast<T_frmConsultaZKShopp&>(d);
        mostrar(k);
        EXPECT_EQ(k.login->txtEmail->text(), QStringLiteral("loja@x.com"));
        EXPECT_FALSE(k.login->txtSenha->text().contains(QStringLiteral("senha")));
        clicar(k.btExcluir);
        EXPECT_EQ(r.lastText(), QStringLiteral("Sem registros para excluir!"));
        clicar(k.btConsultar);
        EXPECT_EQ(k.modelo->rowCount(), 1);
        // No answer was queued in the Responder, yet the row goes: an unplanned question counts as
        // accepted.
        clicar(k.btExcluir);
        EXPECT_EQ(r.lastText(), QStringLiteral("Deseja excluir a promoção BOLA ?"));
        EXPECT_EQ(k.modelo->rowCount(), 0);
        clicar(k.btFechar);
        return k.result();
    });
    item(QStringLiteral("Consultar Promoçõesa ativas"))->trigger();
    EXPECT_EQ(site(QStringLiteral("select count(*) from %1produtos_zks")), QStringLiteral("0"));
    // Deleting the promotion from the site leaves the shop's own record of the upload.
    EXPECT_EQ(s(QStringLiteral("select count(*) from produtos_zks")), QStringLiteral("1"));
    ui::abridorDeEnderecos() = abridor;
}

} // namespace loja_virtual_test
