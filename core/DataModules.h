#pragma once
// The data modules: one database connection per business area, created once at start-up in a fixed
// order and kept until the program ends. A module's connection opens on first use, taking the
// connection globals (glb_host with its port after the last colon, or a list of such servers separated
// by commas, the nodes of a cluster; glb_usuario, glb_senha, glb_banco) just before it connects, and
// stays open; DesconectarTodos closes the first fourteen.
//
// Use: _dm().ConnecDm.select(...), _dm3().ConnecDm3.exec(...).

#include "platform/db/Connection.h"

#include <QString>
#include <memory>
#include <vector>

class DataModule {
public:
    explicit DataModule(const QString& className, const QString& connectionName);
    virtual ~DataModule() = default;
    const QString& className() const { return className_; }
    Connection& connection() { return connection_; }

protected:
    QString className_;
    Connection connection_;
};

// The connection settings of the data modules, built from the globals.
ConnectionSettings settingsFromGlobals();
// Sets the connection globals (glb_host with ":port", glb_usuario, glb_senha, glb_banco, glb_socket)
// from settings; every data module uses them at its next connection.
void definirConexao(const ConnectionSettings& s);

#define TOLV_DATA_MODULE(Class, Conn)                                                                                  \
    class Class : public DataModule {                                                                                  \
    public:                                                                                                            \
        Class() : DataModule(QStringLiteral(#Class), QStringLiteral(#Conn)) {}                                         \
        Connection& Conn = connection_;                                                                                \
    };

class T_dm : public DataModule {
public:
    T_dm() : DataModule(QStringLiteral("T_dm"), QStringLiteral("ConnecDm")) {}
    Connection& ConnecDm = connection_;
    // Set at the end of start-up for the login.
    bool glb_multiconexao = false;
    QString glb_chavemaster;
    // The branch's configfinanc row, loaded at login; every screen reads the parameters from it.
    DataSet ClientDataSetCf;
};
TOLV_DATA_MODULE(T_dm2, ConnecDM2)
class T_dm3 : public DataModule {
public:
    T_dm3() : DataModule(QStringLiteral("T_dm3"), QStringLiteral("ConnecDm3")) {}
    Connection& ConnecDm3 = connection_;
    // The document the operator last worked on: the document list's current row, or the sale this
    // workstation recorded last (one contdocs row; empty before either). Windows that act on "the
    // current document", such as the boleto issue, read it.
    DataSet ClientDataSetDoc;
};
TOLV_DATA_MODULE(T_dm4, ConnecDm4)
class T_dm5 : public DataModule {
public:
    T_dm5() : DataModule(QStringLiteral("T_dm5"), QStringLiteral("ConnecDm5")) {}
    Connection& ConnecDm5 = connection_;
    // The workstation's ecf row, loaded at login.
    DataSet ClientDataSetECF;
};
TOLV_DATA_MODULE(T_dm6, ConnecDm6)
TOLV_DATA_MODULE(T_dm7, ConnecDm7)
TOLV_DATA_MODULE(T_dm8, ConnecDm8)
TOLV_DATA_MODULE(T_dm9, ConnecDm9)
TOLV_DATA_MODULE(T_dm10, ConnecDm10)
TOLV_DATA_MODULE(T_dm11, ConnecDm11)
TOLV_DATA_MODULE(T_dm12, ConnecDm12)
TOLV_DATA_MODULE(T_dm13, ConnecDm13)
TOLV_DATA_MODULE(T_dm15, ConnecDm15)
TOLV_DATA_MODULE(T_dmx, ConnecDmx)
TOLV_DATA_MODULE(T_dmp, ConnecDmp)
TOLV_DATA_MODULE(T_dmNFe, ConnecDmNFE)

// T_dm14 also holds the second connection to the shopping-site database (ipzks.cnf, port 3307).
class T_dm14 : public DataModule {
public:
    T_dm14();
    Connection& ConnecDm14 = connection_;
    Connection connectZK{QStringLiteral("connectZK")};
    QString host_zks, senha_zks, usuario_zks, bd_zks;
    // Reads ipzks.cnf from the installation folder (last line wins); a missing file leaves the fields
    // empty and returns false.
    bool lerConfiguracaoZK();
};

#undef TOLV_DATA_MODULE

// Access to the modules. Each is created on first use if start-up has not created it yet, so tests and
// tools need no start-up; start-up creates them in the fixed order with createDataModule().
T_dm& _dm();
T_dm2& _dm2();
T_dm3& _dm3();
// Keeps row `linha` of `lista` as the current document of _dm3 (nothing when out of range).
void definirDocumentoAtual(const DataSet& lista, int linha);
T_dm4& _dm4();
T_dm5& _dm5();
T_dm6& _dm6();
T_dm7& _dm7();
T_dm8& _dm8();
T_dm9& _dm9();
T_dm10& _dm10();
T_dm11& _dm11();
T_dm12& _dm12();
T_dm13& _dm13();
T_dm14& _dm14();
T_dm15& _dm15();
T_dmx& _dmx();
T_dmp& _dmp();
T_dmNFe& _dmNFe();

// Creates (if needed) the module of the given class name ("T_dm4"), closes its connection and returns it;
// nullptr for an unknown name.
DataModule* createDataModule(const QString& className);
// The modules created so far, in creation order.
std::vector<DataModule*> createdDataModules();
// Destroys every module (tests that restart the start-up).
void destroyDataModules();

// Closes the connections of T_dm .. T_dm14 (ConnecDm14); leaves T_dm15, T_dmx, T_dmp, T_dmNFe and
// connectZK as they are. The argument is accepted for the callers' sake and changes nothing.
void DesconectarTodos(const QString& quais = QStringLiteral("todos"));
