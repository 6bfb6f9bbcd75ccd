#pragma once
// The simulated fiscal printer (ECF) behind every vendor library of devices/. One engine keeps what a
// real printer keeps: the fiscal day, the document in progress (fiscal coupon, linked voucher,
// management report), the counters (COO, CCF, CRZ, CRO, grand total, cancellations, totalisers per
// tax slot, gross sales) and the data of the last Z reduction. Its state is saved to a file after every
// command, so a coupon left open survives a restart of the program; what it prints is appended to a
// readable tape file and kept in memory.
//
// Files, per vendor, under $TOLV_HOME/devices/<vendor>/: state.json (the printer's memory),
// state.journal (the items sold since state.json was last written, one line each: selling an item
// appends a line instead of rewriting the whole memory) and tape.txt (the printed paper, UTF-8).
// The state file is replaced by an atomic rename, without waiting for the disk: a simulator needs no
// more.
//
// The vendor layers (Bematech.h, Elgin.h, ...) translate their calls into the engine's commands and the
// engine's results into their own return codes. Tests reach the engine with fiscalPrinter(vendor) to
// read the tape and counters and to inject faults.

#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace devices {

enum class Vendor { Bematech, Elgin, Daruma, Sweda, Epson };
QString vendorName(Vendor v); // "bematech", "elgin", ...

// What a command came to, before each library turns it into its own code.
enum class Resultado {
    Ok,
    SemComunicacao,        // printer off, cable out: no answer at all
    Nak,                   // the printer answered NAK
    FimDePapel,            // not printed: paper ended
    ParametroInvalido,     // an argument the library cannot read
    AliquotaNaoProgramada, // tax slot not programmed in the printer
    FormaNaoProgramada,    // payment form not programmed
    CupomAberto,           // a document is open and the command needs a free printer
    ComandoNaoExecutado,   // the command does not fit the state of the document or day
    CancelamentoNaoPermitido,
};

// Documents the printer may have open.
enum class Documento { Nenhum, CupomFiscal, Vinculado, Gerencial };
// Steps of a fiscal coupon.
enum class EtapaCupom { Itens, Totalizado, Pagamento };

struct ItemCupom {
    int numero = 0;
    QString codigo, descricao, aliquota, unidade;
    qint64 quantidadeMilesimos = 0;
    Currency preco, desconto, total;
    bool cancelado = false;
};

struct PagamentoCupom {
    QString forma;
    Currency valor;
};

// One Z reduction, as the reports of type 60 and the summary map tell it.
struct DadosReducao {
    QDate dataMovimento;
    QDateTime emitidaEm;
    int cooInicial = 0, cooFinal = 0, crz = 0, cro = 0;
    Currency vendaBruta, gtInicial, gtFinal, cancelamentos, descontos, acrescimos;
    QMap<QString, Currency> totalizadores; // "1700", "F1", "I1", "N1", "ISS", "CANC", "DESC"
};

// A coupon as the detail memory (MFD) keeps it, for the tax files the printer writes itself. The items
// carry the totaliser of their slot ("1700", "F1", "I1", "N1", "ISS").
struct CupomMFD {
    QDate data;
    int coo = 0;
    std::vector<ItemCupom> itens;
};

// The establishment's address for the register 11 of a Sintegra file (as the library receives it).
struct EnderecoSintegra {
    QString logradouro, numero, complemento, bairro, cep, contato, telefone;
};

// The registers of a Sintegra file the printer writes, summed as the libraries' flags sum them.
enum RegistroSintegra { R60M = 1, R60A = 2, R60D = 4, R60I = 8, R60R = 16, R75 = 32 };

struct Falhas {
    int codigoForcado = 0; // returned by the next calls of the library instead of running them
    int vezesForcado = 0;  // how many calls still get it
    bool fimDePapel = false;
    // The paper ends after this many more printing commands (-1: never): a slip stopped midway.
    int fimDePapelApos = -1;
    bool desligada = false;
    bool nak = false;
};

class SimulatedFiscalPrinter {
public:
    explicit SimulatedFiscalPrinter(Vendor vendor);

    Vendor vendor() const { return vendor_; }
    QString folder() const;   // $TOLV_HOME/devices/<vendor>
    QString tapePath() const; // folder()/tape.txt
    QString statePath() const;

    // Test and set-up access ------------------------------------------------------------------
    Falhas& falhas() { return falhas_; }
    // Takes one forced return code when one is pending (the vendor layer returns it untouched).
    bool tomarCodigoForcado(int& codigo);
    const QStringList& tape() const { return tape_; }
    QString tapeText() const { return tape_.join(QLatin1Char('\n')); }
    void limparTapeEmMemoria() { tape_.clear(); }
    // Tax slots programmed: slot code as the application sends it -> rate or totaliser ("1700", "S0500"
    // for an ISS rate, "F1", "ISS"...). A new printer comes programmed as a technician leaves it
    // (iniciarPadrao), and its state file lists them from the start.
    QMap<QString, QString>& aliquotas() { return aliquotas_; }
    // Payment forms programmed (compared without regard to case).
    QStringList& formas() { return formas_; }
    // Forgets everything (a new printer) and deletes the files.
    void reset();
    // Reads the state file again, as a restart of the program does.
    void reload();

    // State read by the libraries and tests ---------------------------------------------------
    Documento documento() const { return documento_; }
    EtapaCupom etapa() const { return etapa_; }
    const std::vector<ItemCupom>& itens() const { return itens_; }
    const std::vector<PagamentoCupom>& pagamentos() const { return pagamentos_; }
    int coo() const { return coo_; }
    int ccf() const { return ccf_; }
    int crz() const { return crz_; }
    int cro() const { return cro_; }
    Currency grandeTotal() const { return gt_; }
    Currency gtInicialDia() const { return gtInicialDia_; }
    Currency cancelamentos() const { return cancelamentosDia_; }
    Currency vendaBrutaDia() const { return vendaBrutaDia_; }
    Currency sangrias() const { return sangriasDia_; }
    Currency suprimentos() const { return suprimentosDia_; }
    const QMap<QString, Currency>& totalizadoresDia() const { return totalizadoresDia_; }
    const DadosReducao& ultimaReducao() const { return ultimaReducao_; }
    bool temReducao() const { return crz_ > 0; }
    QString numeroSerie() const { return numeroSerie_; }
    QString numeroECF() const { return numeroECF_; }
    int aberturasGaveta() const { return aberturasGaveta_; }
    // The cash drawer: opened by acionarGaveta; the person at the desk shuts it, which the simulation
    // does by itself at the fourth state read after it opened (two seconds of a desk polling every half
    // second), unless a test holds it open.
    bool gavetaAberta() const { return gavetaAberta_; }
    void fecharGaveta() { gavetaAberta_ = false; }
    void manterGavetaAberta(bool manter) { manterGavetaAberta_ = manter; }
    // One read of the drawer's state: true when open.
    bool lerGaveta();
    bool diaAberto() const { return diaAberto_; }
    Currency subtotal() const;    // items less item discounts
    Currency totalAPagar() const; // subtotal with the closing discount or surcharge
    Currency totalPago() const;

    // Status bytes of the last command, and of the printer now.
    void statusUltimo(int& ack, int& st1, int& st2) const;
    void statusAtual(int& ack, int& st1, int& st2) const;
    Resultado ultimoResultado() const { return ultimo_; }
    bool ligada() const { return !falhas_.desligada; }

    // Commands -----------------------------------------------------------------------------------
    Resultado abrirDia(Currency valor, const QString& forma);
    Resultado abrirCupom(const QString& cpfCnpj, const QString& nome, const QString& endereco);
    Resultado venderItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                         qint64 quantidadeMilesimos, Currency preco, const QString& unidade, Currency desconto,
                         bool descontoPercentual);
    Resultado cancelarItem(int numero);
    // A longer description (up to 200 characters) for the next item sold, printed instead of the
    // description the sale command carries; used once.
    Resultado aumentarDescricaoItem(const QString& descricao);
    // A discount on the last item sold (printers that take it as a command of its own).
    Resultado descontoUltimoItem(Currency valor, bool percentual);
    // descontoOuAcrescimo 'D' or 'A'; percentual: the value is a percentage of the subtotal.
    Resultado iniciarFechamento(QChar descontoOuAcrescimo, bool percentual, Currency valor);
    Resultado efetuarPagamento(const QString& forma, Currency valor);
    Resultado terminarFechamento(const QString& mensagem);
    Resultado cancelarCupom();
    Resultado abrirVinculado(const QString& forma, Currency valor);
    Resultado usarVinculado(const QString& texto);
    Resultado abrirGerencial();
    Resultado usarGerencial(const QString& texto); // opens the report when none is open
    Resultado fecharNaoFiscal(bool aceitaVinculado, bool aceitaGerencial);
    Resultado sangria(Currency valor);
    Resultado acionarGaveta();
    Resultado leituraX();
    Resultado reducaoZ();
    // Reports written by the library into RETORNO.TXT of the given folder.
    Resultado relatorioTipo60Mestre(const QString& pasta);
    Resultado relatorioTipo60Analitico(const QString& pasta);
    Resultado mapaResumo(const QString& pasta);
    // The fiscal memory (the tape of the documents) written to a file: tipo "0" all of it, "1" the
    // documents of the dates from inicio to fim ("DDMMYY" or "dd/MM/yyyy"), "2" those of the coupon
    // numbers (COO) from inicio to fim.
    Resultado downloadMFD(const QString& arquivo, const QString& tipo = QStringLiteral("0"),
                          const QString& inicio = QString(), const QString& fim = QString());
    // The fiscal memory: every Z reduction the printer made, oldest first.
    std::vector<DadosReducao> memoriaFiscal() const;
    // The coupons ended and not cancelled, oldest first.
    std::vector<CupomMFD> cuponsMFD() const;
    // The fiscal-memory reading of the reductions whose movement falls between the dates: printed on the
    // tape (arquivo empty) or written to the file (Windows-1252, CRLF); complete (every totaliser) or
    // simplified (the totals).
    Resultado leituraMemoriaFiscal(const QDate& inicio, const QDate& fim, bool simplificada, const QString& arquivo);
    // The Sintegra file of the period from the printer's own memories: the register 11, then the
    // registers chosen (RegistroSintegra flags) in the order 60M, 60A, 60D, 60I, 60R, 75; fixed width of
    // 126 characters, CRLF, Windows-1252. A stale file of that name is replaced.
    Resultado sintegra(const QString& arquivo, int registros, const QDate& inicio, const QDate& fim,
                       const EnderecoSintegra& endereco);
    // Any command that only asks (counters, dates): fails only when the printer does not answer.
    Resultado consulta();
    // Programs a tax rate of four digits ("1700") into the next free slot, as ISS ("S1700") or ICMS. A
    // programmed rate stays for good; a table of 16 programmed rates refuses (ComandoNaoExecutado), as
    // does a printer with a document open.
    Resultado programarAliquota(const QString& taxa, bool iss);
    // The programmed rates (ICMS and ISS, four digits each) in slot order.
    QStringList taxasProgramadas() const;
    // The positions ("07", two digits, from "01") of the ISS rates in that order.
    QStringList indicesIss() const;
    // Prints the printer's configuration (serial number, register number, rates, payment forms).
    Resultado imprimirConfiguracao();
    // Fills a cheque on the cheque station: bank (3 digits), value, payee, city, date, message. The tape
    // gets one line "CHEQUE banco valor favorecido cidade data". Refused while a document is open.
    Resultado imprimirCheque(const QString& banco, Currency valor, const QString& favorecido, const QString& cidade,
                             const QString& data, const QString& mensagem);

private:
    // The totaliser a slot's sales go to: its rate, "ISS" for every ISS rate, "F1", "I1", "N1".
    QString totalizadorDe(const QString& slot) const;
    Resultado comecar(bool imprime); // common checks of faults before a command
    Resultado terminar(Resultado r); // status bytes, state file
    // The end of an item sale: the item goes to the journal instead of a whole new state file.
    Resultado terminarItem(const ItemCupom& item);
    // The printer's folder, found and created once per engine (a reset or reload makes a new one).
    QString pastaPronta() const;
    // Appends bytes to a file of the folder (the tape, the journal), creating it when missing.
    bool anexar(const QString& nome, const QByteArray& bytes) const;
    void imprimir(const QStringList& linhas);
    // A free text on the tape, one line per line break ("\r\n", "\r" or "\n"; a final break adds no line).
    void imprimirTexto(const QString& texto);
    QStringList cabecalho(const QString& titulo, bool vinculado = false);
    void encerrarCupom();
    // The detail and fiscal memories, appended as the coupons end and the reductions are made.
    void registrarCupomMFD() const;
    void registrarCancelamentoMFD(int coo) const;
    void registrarReducao(const DadosReducao& z) const;
    void salvar() const;
    void anotarItem(const ItemCupom& item) const;
    void carregar();
    void aplicarDiario(const QByteArray& diario);
    QString journalPath() const;
    QJsonObject toJson() const;
    void fromJson(const QJsonObject& o);
    void iniciarPadrao();

    Vendor vendor_;
    Falhas falhas_;
    QStringList tape_;
    QMap<QString, QString> aliquotas_;
    QStringList formas_;
    Resultado ultimo_ = Resultado::Ok;

    Documento documento_ = Documento::Nenhum;
    EtapaCupom etapa_ = EtapaCupom::Itens;
    std::vector<ItemCupom> itens_;
    QString descricaoAumentada_; // for the next item sold, empty when none
    std::vector<PagamentoCupom> pagamentos_;
    QString consumidorCpf_, consumidorNome_, consumidorEndereco_;
    QChar ajusteTipo_ = QLatin1Char('D');
    Currency ajusteValor_; // discount (negative) or surcharge (positive) on the subtotal
    Currency vinculadoValor_;
    QString vinculadoForma_;

    int coo_ = 0, ccf_ = 0, crz_ = 0, cro_ = 1, cooInicialDia_ = 1;
    Currency gt_, gtInicialDia_, cancelamentosDia_, vendaBrutaDia_, descontosDia_, acrescimosDia_;
    Currency sangriasDia_, suprimentosDia_;
    QMap<QString, Currency> totalizadoresDia_;
    bool diaAberto_ = false;
    QDate dataReducaoHoje_; // the day already closed by a reduction
    // The last coupon ended, while it is still the last document (it may then be cancelled).
    bool ultimoCupomCancelavel_ = false;
    Currency ultimoCupomTotal_;
    QMap<QString, Currency> ultimoCupomTotalizadores_;
    QStringList ultimoCupomFormas_;
    int ultimoCupomCoo_ = 0; // the COO of the last coupon ended: the one its linked vouchers name
    // Linked vouchers may follow the last coupon until another kind of document is printed.
    bool vinculadoDisponivel_ = false;
    DadosReducao ultimaReducao_;
    QString numeroSerie_, numeroECF_;
    int aberturasGaveta_ = 0;
    bool gavetaAberta_ = false;
    bool manterGavetaAberta_ = false;
    int leiturasGaveta_ = 0;
    mutable QString pasta_;            // the folder, once pastaPronta() created it
    mutable bool diarioVazio_ = false; // no journal file is left to remove
};

// The engine of each vendor, created on first use (one per process, like the one printer of a
// workstation).
SimulatedFiscalPrinter& fiscalPrinter(Vendor vendor);

// Amount in the printers' report style: "1.234,56".
QString valorRelatorio(Currency valor);
// The tape's 48 columns: a dashed rule, a line with one text at each end, a number with leading zeros.
QString linhaSep();
QString colunas(const QString& esquerda, const QString& direita);
QString zeros(int v, int n);

} // namespace devices
