/*
 * Keeps one instance of each data module for the whole process and supplies the settings their
 * connections use. An accessor such as _dm4() goes through module() to createDataModule(), which
 * looks the class name up in the registry and has make() build the module when it is not there
 * yet. The settings travel through the glb_ globals: LerConfiguracaoConexao and definirConexao
 * write them, and settingsFromGlobals turns them into a ConnectionSettings when a connection asks.
 * The second connection of T_dm14 stays outside this path and takes its settings from its own
 * file.
 */
#include "core/DataModules.h"

#include "core/ConnectionFile.h"
#include "core/Globals.h"

#include <map>

DataModule::DataModule(const QString& className, const QString& connectionName)
    : className_(className), connection_(connectionName)
{
    // The function is handed over, not its result, so globals changed after the module was built
    // still reach its next connection.
    connection_.setSettingsSource(settingsFromGlobals);
}

// With glb_host "a:3307,b" and glb_porta "3310", the result has host a on port 3307 and one
// reserve, b on port 3310.
ConnectionSettings settingsFromGlobals()
{
    ConnectionSettings s;
    // The port column, given separately, for a server of the list that names none.
    unsigned portaPadrao = 3306;
    if (!glb_porta.trimmed().isEmpty()) {
        // Text that is no number, 0 and values from 65536 up leave 3306 in place.
        bool ok = false;
        unsigned p = glb_porta.trimmed().toUInt(&ok);
        if (ok && p > 0 && p < 65536)
            portaPadrao = p;
    }
    // One server, or the nodes of a cluster separated by commas: the first is tried first.
    auto servidores = ConnectionSettings::splitHosts(glb_host, portaPadrao);
    // The list must hold at least one entry from here on: front() and begin() + 1 below are
    // undefined on an empty vector.
    if (servidores.empty())
        servidores.emplace_back(QStringLiteral("127.0.0.1"), portaPadrao);
    // A first entry without a host name falls back to the local machine but keeps its port.
    s.host = servidores.front().first.isEmpty() ? QStringLiteral("127.0.0.1") : servidores.front().first;
    s.port = servidores.front().second;
    s.reservas.assign(servidores.begin() + 1, servidores.end());
    s.user = glb_usuario;
    s.password = glb_senha;
    s.database = glb_banco;
    s.unixSocket = glb_socket;
    return s;
}

// glb_porta is left alone because hostsText() carries the ports inside glb_host, and a port given
// there wins over the column.
void definirConexao(const ConnectionSettings& s)
{
    glb_host = s.hostsText();
    glb_usuario = s.user;
    glb_senha = s.password;
    glb_banco = s.database;
    glb_socket = s.unixSocket;
}

T_dm14::T_dm14() : DataModule(QStringLiteral("T_dm14"), QStringLiteral("ConnecDm14"))
{
    // The result is ignored on purpose of the flow: without the file the module is still built,
    // with empty connectZK settings.
    lerConfiguracaoZK();
    // The lambda reads the fields when it is called, so a later lerConfiguracaoZK() takes effect
    // at the next connection of connectZK. It holds this, so the object must stay where it was
    // built.
    connectZK.setSettingsSource([this] {
        ConnectionSettings s;
        s.host = host_zks;
        s.port = 3307;
        s.user = usuario_zks;
        s.password = senha_zks;
        s.database = bd_zks;
        return s;
    });
}

bool T_dm14::lerConfiguracaoZK()
{
    const auto lines = connectionfile::readLines(QStringLiteral("c:\\vorudavara\\tolv.net\\ipzks.cnf"));
    if (!lines)
        return false;
    for (const QString& line : *lines) {
        // Each line is a fixed-width record in which every field starts where the one before ends:
        // 1 + 50 = 51, 51 + 20 = 71, 71 + 20 = 91. The password comes before the user.
        host_zks = connectionfile::field(line, 1, 50);
        senha_zks = connectionfile::field(line, 51, 20);
        usuario_zks = connectionfile::field(line, 71, 20);
        bd_zks = connectionfile::field(line, 91, 20);
    }
    return true;
}

namespace {

// The map owns the modules and order only borrows them. The separate list is needed because the
// map sorts by name, which puts "T_dm10" before "T_dm2".
struct Registry {
    std::map<QString, std::unique_ptr<DataModule>> modules;
    std::vector<DataModule*> order;
};

Registry& registry()
{
    // Built at the first call, so an accessor works however early it is used.
    static Registry r;
    return r;
}

// Names are compared exactly, case included. A new module class needs its branch here as well as
// its accessor, since module() relies on finding it.
std::unique_ptr<DataModule> make(const QString& name)
{
    if (name == QLatin1String("T_dm"))
        return std::make_unique<T_dm>();
    if (name == QLatin1String("T_dm2"))
        return std::make_unique<T_dm2>();
    if (name == QLatin1String("T_dm3"))
        return std::make_unique<T_dm3>();
    if (name == QLatin1String("T_dm4"))
        return std::make_unique<T_dm4>();
    if (name == QLatin1String("T_dm5"))
        return std::make_unique<T_dm5>();
    if (name == QLatin1String("T_dm6"))
        return std::make_unique<T_dm6>();
    if (name == QLatin1String("T_dm7"))
        return std::make_unique<T_dm7>();
    if (name == QLatin1String("T_dm8"))
        return std::make_unique<T_dm8>();
    if (name == QLatin1String("T_dm9"))
        return std::make_unique<T_dm9>();
    if (name == QLatin1String("T_dm10"))
        return std::make_unique<T_dm10>();
    if (name == QLatin1String("T_dm11"))
        return std::make_unique<T_dm11>();
    if (name == QLatin1String("T_dm12"))
        return std::make_unique<T_dm12>();
    if (name == QLatin1String("T_dm13"))
        return std::make_unique<T_dm13>();
    if (name == QLatin1String("T_dm14"))
        return std::make_unique<T_dm14>();
    if (name == QLatin1String("T_dm15"))
        return std::make_unique<T_dm15>();
    if (name == QLatin1String("T_dmx"))
        return std::make_unique<T_dmx>();
    if (name == QLatin1String("T_dmp"))
        return std::make_unique<T_dmp>();
    if (name == QLatin1String("T_dmNFe"))
        return std::make_unique<T_dmNFe>();
    return nullptr;
}

// The cast is unchecked and the pointer is dereferenced directly, so name must be one that make()
// knows and T the class make() builds for it.
template <class T>
T& module(const char* name)
{
    return static_cast<T&>(*createDataModule(QLatin1String(name)));
}

} // namespace

// A module already registered comes back at once with its connection untouched; close() below is
// reached for a new module only.
DataModule* createDataModule(const QString& className)
{
    Registry& r = registry();
    auto it = r.modules.find(className);
    if (it != r.modules.end())
        return it->second.get();
    auto m = make(className);
    if (!m)
        return nullptr;
    // Taken before the move, which leaves m empty.
    DataModule* raw = m.get();
    raw->connection().close();
    r.modules.emplace(className, std::move(m));
    r.order.push_back(raw);
    return raw;
}

std::vector<DataModule*> createdDataModules()
{
    // The list is a copy, but its pointers stay valid only until destroyDataModules().
    return registry().order;
}

void destroyDataModules()
{
    // The borrowed pointers go first, then their owners. References obtained earlier from the
    // accessors dangle afterwards, and the next accessor call builds a fresh module with empty
    // data sets.
    registry().order.clear();
    registry().modules.clear();
}

T_dm& _dm()
{
    return module<T_dm>("T_dm");
}
T_dm2& _dm2()
{
    return module<T_dm2>("T_dm2");
}
T_dm3& _dm3()
{
    return module<T_dm3>("T_dm3");
}

void definirDocumentoAtual(const DataSet& lista, int linha)
{
    if (linha < 0 || linha >= lista.recordCount())
        return;
    // The row is copied together with the field descriptions, so the current document survives a
    // later reload or closing of the list.
    std::vector<FieldInfo> campos;
    std::vector<QVariant> valores;
    for (int i = 0; i < lista.fieldCount(); ++i) {
        campos.push_back(lista.fieldInfo(i));
        valores.push_back(lista.value(linha, i));
    }
    DataSet d(std::move(campos));
    d.appendRow(std::move(valores));
    // Replaced only once the copy is complete, so lista may even be ClientDataSetDoc itself.
    _dm3().ClientDataSetDoc = std::move(d);
}
T_dm4& _dm4()
{
    return module<T_dm4>("T_dm4");
}
T_dm5& _dm5()
{
    return module<T_dm5>("T_dm5");
}
T_dm6& _dm6()
{
    return module<T_dm6>("T_dm6");
}
T_dm7& _dm7()
{
    return module<T_dm7>("T_dm7");
}
T_dm8& _dm8()
{
    return module<T_dm8>("T_dm8");
}
T_dm9& _dm9()
{
    return module<T_dm9>("T_dm9");
}
T_dm10& _dm10()
{
    return module<T_dm10>("T_dm10");
}
T_dm11& _dm11()
{
    return module<T_dm11>("T_dm11");
}
T_dm12& _dm12()
{
    return module<T_dm12>("T_dm12");
}
T_dm13& _dm13()
{
    return module<T_dm13>("T_dm13");
}
T_dm14& _dm14()
{
    return module<T_dm14>("T_dm14");
}
T_dm15& _dm15()
{
    return module<T_dm15>("T_dm15");
}
T_dmx& _dmx()
{
    return module<T_dmx>("T_dmx");
}
T_dmp& _dmp()
{
    return module<T_dmp>("T_dmp");
}
T_dmNFe& _dmNFe()
{
    return module<T_dmNFe>("T_dmNFe");
}

void DesconectarTodos(const QString&)
{
    static const char* const closed[] = {"T_dm",  "T_dm2", "T_dm3",  "T_dm4",  "T_dm5",  "T_dm6",  "T_dm7",
                                         "T_dm8", "T_dm9", "T_dm10", "T_dm11", "T_dm12", "T_dm13", "T_dm14"};
    Registry& r = registry();
    for (const char* name : closed) {
        // The registry is searched directly because createDataModule() would build the modules
        // that nobody has used yet.
        auto it = r.modules.find(QLatin1String(name));
        if (it != r.modules.end())
            it->second->connection().close();
    }
}

// The connection settings the data modules connect with (ConnectionFile.h).
void LerConfiguracaoConexao(const QString& usuario, const QString& senha, const QString& banco, const QString& host,
                            const QString& porta, bool valoresDados)
{
    // Given values are taken as they are, and ip.cnf is not read.
    if (valoresDados) {
        glb_usuario = usuario;
        glb_senha = senha;
        glb_banco = banco;
        glb_host = host;
        glb_porta = porta;
        return;
    }
    auto linhas = connectionfile::lerIpCnf();
    if (!linhas)
        throw std::runtime_error("Não foi possível ler o arquivo ip.cnf");
    // The last line wins. The globals are written only after the loop, so a failed read, which
    // throws above, leaves the former settings whole. glb_socket is not part of the file and keeps
    // its value.
    QString h, s, u, b, p;
    for (const auto& l : *linhas) {
        h = l.host;
        s = l.senha;
        u = l.usuario;
        b = l.banco;
        p = l.porta;
    }
    glb_usuario = u;
    glb_senha = s;
    glb_banco = b;
    glb_host = h;
    glb_porta = p;
}
