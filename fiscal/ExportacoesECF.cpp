/*
 * Produces the Sintegra files and the fiscal memory readings by calling the vendors' libraries
 * directly, and reports the result in a Retorno. For Bematech, dadosEmpresa can supply the
 * company's data, validarSintegraBematech must run before gerarSintegraBematech, which checks no
 * field itself, and registrosSintegra turns the chosen registers into the library's number.
 * leituraMemoriaFiscal switches on the model and either prints the reading or records it in a
 * file. Where a file is checked afterwards, the old one is removed before the call, so that
 * finding it means it was written now.
 */
#include "fiscal/ExportacoesECF.h"

#include "devices/Bematech.h"
#include "devices/Daruma.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/Sweda.h"
#include "fiscal/ModeloECF.h"
#include "fiscal/RetornoECF.h"
#include "platform/db/Connection.h"
#include "platform/files/Paths.h"

#include <QFile>

namespace fiscal {

namespace {

// A code not listed, 1 among them, gives a null string, so there is text only for the known
// failures.
QString textoSintegraBematech(int codigo)
{
    switch (codigo) {
    case 0:
        return QStringLiteral("Erro de Comunicação com a impressora fiscal.");
    case -1:
        return QStringLiteral("Erro de execução da função.");
    case -2:
        return QStringLiteral("Erro de parâmetro.");
    case -4:
        return QStringLiteral("Arquivo ini não encontrado ou parâmetro inválido para o nome da porta.");
    case -5:
        return QStringLiteral("Erro ao abrir a porta de comunicação.");
    case -27:
        return QStringLiteral("Status da impressora diferente de 6,0,0,0 (Ack, St1, St2 e St3).");
    default:
        return QString();
    }
}

// A reading written to a file: told as written only when the library said so and the file is there.
void avisoArquivo(Retorno& r, bool sucesso, const QString& arquivo, const QString& sucessoTexto)
{
    // Both conditions are needed: a good return code alone does not prove the file exists, and the
    // file alone does not prove the reading ended well. Callers must remove the old file first,
    // through the same paths::map, or a former reading would pass for this one.
    if (sucesso && QFile::exists(paths::map(arquivo))) {
        r.aviso(sucessoTexto, QLatin1Char('I'));
        return;
    }
    r.ok = false;
    r.aviso(QStringLiteral("A leitura da memória fiscal não foi gravada em ") + arquivo + QLatin1Char('.'),
            QLatin1Char('E'));
}

} // namespace

DadosEmpresa dadosEmpresa(Connection& c, const QString& filial)
{
    const DataSet d = c.select(QStringLiteral("select empresa, endereco, numero, bairro, cidade, cep, telefone1, "
                                              "telefone2 from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), filial}});
    DadosEmpresa e;
    // An unknown branch gives empty fields rather than an error, because field(0, ...) needs a row
    // to read.
    if (d.recordCount() == 0)
        return e;
    const auto campo = [&d](const char* nome) { return d.field(0, QLatin1String(nome)).asString(); };
    // The values are assigned by position, so their order must follow the declaration of
    // DadosEmpresa; as all are texts, a swap would compile unnoticed.
    e = {campo("empresa"), campo("endereco"), campo("numero"),    campo("bairro"),
         campo("cidade"),  campo("cep"),      campo("telefone1"), campo("telefone2")};
    return e;
}

QString arquivoSintegraBematech()
{
    return QStringLiteral("C:\\SINTEGRA.TXT");
}

int registrosSintegra(const SintegraBematech& s)
{
    // Each register has its own bit, so any combination gives a distinct number: 60M, 60R and 75
    // together make 1 + 16 + 32 = 49.
    return (s.r60m ? 1 : 0) + (s.r60a ? 2 : 0) + (s.r60d ? 4 : 0) + (s.r60i ? 8 : 0) + (s.r60r ? 16 : 0) +
           (s.r75 ? 32 : 0);
}

std::optional<CampoRecusado> validarSintegraBematech(const SintegraBematech& s, int anoAtual)
{
    // The order of this table is the order in which the fields are reported, and only the first
    // empty one is returned. The complement and the fax are not in it and may stay empty.
    const std::pair<const QString*, const char*> obrigatorios[] = {{&s.razaoSocial, "Razão social"},
                                                                   {&s.endereco, "Endereço"},
                                                                   {&s.numero, "Número"},
                                                                   {&s.bairro, "Bairro"},
                                                                   {&s.cidade, "Cidade"},
                                                                   {&s.cep, "CEP"},
                                                                   {&s.dddTelefone, "DDD"},
                                                                   {&s.telefone, "Telefone"},
                                                                   {&s.contato, "Contato"}};
    for (const auto& [valor, titulo] : obrigatorios) {
        if (valor->trimmed().isEmpty()) {
            const QString t = QString::fromUtf8(titulo);
            return CampoRecusado{t, QStringLiteral("O campo \"") + t + QStringLiteral("\" deve ser preenchido.")};
        }
    }
    if (s.mes.trimmed().toInt() >= 13)
        return CampoRecusado{QStringLiteral("Mês"), QStringLiteral("Mês inválido.")};
    // The current year comes from the caller and is itself accepted: with anoAtual 2024, "2024"
    // passes and "2025" is refused.
    if (s.ano.trimmed().toInt() > anoAtual)
        return CampoRecusado{QStringLiteral("Ano"), QStringLiteral("Ano inválido.")};
    return std::nullopt;
}

Retorno gerarSintegraBematech(const SintegraBematech& s)
{
    Retorno r;
    // A port that does not open does not stop the request: the library's code then tells the failure.
    if (Bematech_FI_AbrePortaSerial() != 1)
        r.aviso(QStringLiteral("Ocorreu um erro na abertura da porta serial"), QLatin1Char('I'));
    const QString arquivo = paths::map(arquivoSintegraBematech());
    // The file is removed under both forms of its path, because its existence after the call is
    // what decides ok.
    QFile::remove(paths::resolve(arquivoSintegraBematech()));
    QFile::remove(arquivo);
    // Area code and number travel joined in one argument, for the telephone and for the fax alike.
    const int codigo = Bematech_FI_RelatorioSintegraMFD(
        registrosSintegra(s), arquivoSintegraBematech(), s.mes, s.ano, s.razaoSocial, s.endereco, s.numero,
        s.complemento, s.bairro, s.cidade, s.cep, s.dddTelefone + s.telefone, s.dddFax + s.fax, s.contato);
    r.retornoECF = codigo;
    r.aviso(textoSintegraBematech(codigo), QLatin1Char('I'));
    // Success rests on the file, not on the code, which only supplies the text and retornoECF.
    r.ok = QFile::exists(arquivo);
    if (r.ok)
        r.aviso(QStringLiteral("Arquivo C:\\SINTEGRA.TXT, gerado com sucesso !"), QLatin1Char('I'));
    // Closed whether or not the file came out. A failure to close adds an error message but does
    // not change ok, since the file may already be there.
    if (Bematech_FI_FechaPortaSerial() != 1)
        r.aviso(QStringLiteral("Ocorreu um erro ao tentar fechar a porta serial."), QLatin1Char('E'));
    return r;
}

Retorno gerarSintegraDaruma(const SintegraDaruma& s)
{
    Retorno r;
    // The fourteen arguments are all texts taken by position, so a swapped pair would compile and
    // put data in the wrong field.
    const int codigo = Daruma_Sintegra_GerarRegistrosArq(
        s.inicio.trimmed(), s.fim.trimmed(), s.municipio.trimmed(), s.fax.trimmed(), s.convenio.trimmed(),
        s.natureza.trimmed(), s.finalidade.trimmed(), s.logradouro.trimmed(), s.numero.trimmed(),
        s.complemento.trimmed(), s.bairro.trimmed(), s.cep.trimmed(), s.contato.trimmed(), s.telefone.trimmed());
    // Daruma's code has its own member in Retorno, apart from the retornoECF used for Bematech and
    // Elgin; only 1 counts as success.
    r.retornoDaruma = codigo;
    r.ok = codigo == 1;
    MensagemRetornoDaruma(r, codigo);
    return r;
}

Retorno leituraMemoriaFiscal(const Impressora& imp, const QString& inicio, const QString& fim, bool gravarArquivo,
                             bool simplificada)
{
    Retorno r;
    // Used by the Bematech and Elgin recordings to a file; Epson takes the same choice through its
    // options number.
    const QString tipo = simplificada ? QStringLiteral("s") : QStringLiteral("c");
    const ModeloECF& modelo = modeloECF(imp.modelo);
    // The libraries that need their serial port get it for the reading.
    if (modelo.abrirPorta)
        modelo.abrirPorta();
    switch (imp.modelo.unicode()) {
    case '1':
        if (!gravarArquivo) {
            r.retornoECF = Bematech_FI_LeituraMemoriaFiscalData(inicio, fim);
            MensagemRetornoBematech(r, *r.retornoECF);
            // The status is read only after a printed reading; the recording to a file is judged
            // by its code and by the file.
            VerificaStatusBematech(r);
        } else {
            const QString arquivo = QStringLiteral("c:\\RETORNO.TXT");
            QFile::remove(paths::map(arquivo));
            r.retornoECF = Bematech_FI_LeituraMemoriaFiscalSerialDataMFD(inicio, fim, tipo);
            MensagemRetornoBematech(r, *r.retornoECF);
            avisoArquivo(r, *r.retornoECF == 1, arquivo,
                         QStringLiteral("Arquivo gravado em c:\\RETORNO.TXT criado com sucesso ! !"));
        }
        break;
    case '3':
        if (!gravarArquivo) {
            r.retornoECF = Elgin_LeituraMemoriaFiscalData(inicio, fim, QStringLiteral("I"));
            MensagemErroElgin(r, *r.retornoECF);
        } else {
            const QString arquivo = QStringLiteral("c:\\IMPRESSAO.TXT");
            QFile::remove(paths::map(arquivo));
            r.retornoECF = Elgin_LeituraMemoriaFiscalSerialData(inicio, fim, tipo);
            // For Elgin the verdict comes from MensagemErroElgin, which reads the code and adds
            // its message, instead of a comparison with 1.
            const bool ok = MensagemErroElgin(r, *r.retornoECF);
            avisoArquivo(r, ok, arquivo, QStringLiteral("Arquivo gravado em c:\\IMPRESSAO.TXT criado com sucesso ! !"));
        }
        break;
    case '4':
        if (!gravarArquivo) {
            r.retornoDaruma = Daruma_FI_LeituraMemoriaFiscalData(inicio, fim);
            MensagemRetornoDaruma(r, *r.retornoDaruma);
        } else {
            const QString arquivo = QStringLiteral("c:\\RETORNO.TXT");
            QFile::remove(paths::map(arquivo));
            r.retornoDaruma = Daruma_FI_LeituraMemoriaFiscalSerialData(inicio, fim);
            MensagemRetornoDaruma(r, *r.retornoDaruma);
            avisoArquivo(r, *r.retornoDaruma == 1, arquivo,
                         QStringLiteral("Arquivo gravado em c:\\RETORNO.TXT criado com sucesso ! !"));
        }
        break;
    case '5': {
        // This code goes only into the message; neither return code member of the Retorno is set
        // for Sweda or Epson.
        const int codigo = ECF_LeituraMemoriaFiscalData(inicio, fim);
        if (codigo != 1)
            r.aviso(QStringLiteral("A impressora não fez a leitura da memória fiscal (retorno %1).").arg(codigo));
        break;
    }
    case '6': {
        // The dates lose their slashes for this library: "01/02/2024" is sent as "01022024".
        auto ddmmyyyy = [](const QString& d) { return QString(d).remove(QLatin1Char('/')); };
        // The options add up: a complete printed reading is 1 + 4 = 5, a simplified one to a file
        // is 1 + 2 + 16 = 19. Either 4 or 16 is present, never both.
        const int opcoes = 1 + (simplificada ? 2 : 0) + (gravarArquivo ? 16 : 4);
        const QString arquivo = QStringLiteral("c:\\vorudavara\\tolv.net\\memfiscal.txt");
        if (gravarArquivo)
            QFile::remove(paths::map(arquivo));
        // The buffer is given its full length beforehand for the library to write into; its
        // content is not used afterwards.
        QString buffer(10000, QLatin1Char(' '));
        int tamanho = 0;
        const int codigo =
            EPSON_RelatorioFiscal_Leitura_MF(ddmmyyyy(inicio), ddmmyyyy(fim), opcoes, buffer, arquivo, tamanho, 1024);
        // Here 0 is the success code, unlike the 1 of the other libraries, so the comparisons must
        // not be copied from the cases above.
        if (!gravarArquivo && codigo != 0)
            r.aviso(QStringLiteral("A impressora não fez a leitura da memória fiscal (retorno %1).").arg(codigo));
        if (gravarArquivo)
            avisoArquivo(r, codigo == 0, arquivo,
                         QStringLiteral("Arquivo criado em: \n\rc:\\vorudavara\\tolv.net\\memfiscal.txt"));
        break;
    }
    default:
        // Model "2" offers no reading; without a printer there is nothing to read.
        break;
    }
    // Every case leaves by break so that an opened port is closed here; a return inside the switch
    // would leave it open.
    if (modelo.fecharPorta)
        modelo.fecharPorta();
    // Only the last message is looked at. A case that adds a further notice after an error has to
    // set ok itself, as avisoArquivo does.
    if (!r.avisos.isEmpty() && r.avisos.back().tipo == QLatin1Char('E'))
        r.ok = false;
    return r;
}

} // namespace fiscal
