#pragma once
// The serial barcode reader of the main window and the routing of a read code to the sale screens.
// The reader is a stand-in for the vendor component: it reads a character device (the serial port of
// LCBConfig.ini, "COM1" meaning /dev/ttyS0, or any device path given there) and cuts the stream at the
// configured suffix; a keyboard-wedge reader needs none of this, its codes arrive as typed keys.

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace acesso {

struct ConfiguracaoLeitor {
    QString porta;
    bool usarFila = false;
    QString sufixo;
    bool excluirSufixo = false;
    bool ativar = false;
    int baud = 0, dados = 0, handShake = 0, paridade = 0, parada = 0;
    bool hardFlow = false, softFlow = false;
};

// Reads LCBConfig.ini (sections Default and Device). A flag is true when its value in capitals is
// "TRUE". A numeric key that is missing or not a number throws std::runtime_error.
ConfiguracaoLeitor lerConfiguracaoLeitor(const QString& caminho);
// "#13" and the like: a suffix given as '#' and a character code.
QString sufixoReal(const QString& sufixo);
// The device a port name stands for: "COM1" -> /dev/ttyS0; any other text is taken as a path.
QString dispositivoDaPorta(const QString& porta);

class LeitorCodigos : public QObject {
    Q_OBJECT
public:
    explicit LeitorCodigos(QObject* parent = nullptr);
    ~LeitorCodigos() override;

    void configurar(const ConfiguracaoLeitor& c) { config_ = c; }
    // Opens the device; false when it cannot be opened. A terminal device (a serial port) is set to raw
    // bytes with the configured speed, data bits, parity, stop bits and flow control.
    bool ativar();
    void desativar();
    bool ativo() const { return ativo_; }
    // Feeds bytes as the device delivers them; every complete code is reported.
    void alimentar(const QByteArray& bytes);
    QString ultimoCodigo() const { return ultimo_; }

signals:
    void codigoLido(const QString& codigo);

private:
    ConfiguracaoLeitor config_;
    QByteArray buffer_;
    QString ultimo_;
    bool ativo_ = false;
    int fd_ = -1;
    QSocketNotifier* aviso_ = nullptr;
    void lerDispositivo();
};

// Where a code read goes, by the title of the window in front: "PDV" appends it to the idle cash
// desk's code box; "PDV2" puts it in the item screen's code box, keeping a quantity typed as "3*";
// "ConsultaPrecos" replaces the price check's box. Anything else drops it.
struct DestinoCodigo {
    QString tela;       // "PDV", "PDV2", "ConsultaPrecos" or empty (dropped)
    QString texto;      // new text of the code box
    QString quantidade; // PDV2: the quantity box, when a quantity was typed
};
DestinoCodigo rotearCodigo(const QString& titulo, const QString& textoAtual, const QString& codigo);

} // namespace acesso
