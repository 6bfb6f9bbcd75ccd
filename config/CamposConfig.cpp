/*
 * Describes the editable columns of configfinanc and the written columns of ecf as lists, and
 * turns what is typed on the screen into the text to be stored. montarCampos makes the
 * configfinanc list: the cf helpers fill entries on top of campoBase, agrupar gives them their
 * groups, and a last pass adds hints and drops repeated captions. camposConfigFinanc builds that
 * list once and hands out the same one afterwards. Tabs, head texts and fields are tied together
 * only by the tab caption, which must be spelled alike in all of them. The conversions work on
 * their argument alone; valorLimite builds on valorNumero.
 */
#include "config/CamposConfig.h"

#include <QLocale>
#include <QMap>

namespace config {

// The literals are read as UTF-8, which keeps accents such as those of "Situação". What is not set
// here stays at the struct's defaults: no restore value, codigo 1, and empty items, initial text,
// group and hint.
CampoConfig campoBase(const char* coluna, const char* aba, const char* legenda, TipoCampo tipo, int tamanho)
{
    CampoConfig c;
    c.coluna = QString::fromUtf8(coluna);
    c.aba = QString::fromUtf8(aba);
    c.legenda = QString::fromUtf8(legenda);
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

const QStringList& abasConfigParam()
{
    // Built on the first call and shared from then on. The '&' and the accents are part of each
    // name: the keys of painelDaAba and the tab given to each field must carry the same text, so a
    // caption changed here has to change there too.
    static const QStringList abas = {
        QStringLiteral("&Este Terminal"),
        QStringLiteral("Fa&turamento"),
        QStringLiteral("Vendas e Pré-vendas"),
        QStringLiteral("&Produtos"),
        QStringLiteral("&Clientes"),
        QStringLiteral("&Desktop"),
        QStringLiteral("Mensagens"),
        QStringLiteral("Contas a pagar"),
        QStringLiteral("Impressão"),
        QStringLiteral("Buscas e Pesquisas"),
        QStringLiteral("Backup"),
        QStringLiteral("NFe - Tributação"),
        QStringLiteral("PDV"),
    };
    return abas;
}

QString painelDaAba(const QString& aba)
{
    static const QMap<QString, QString> paineis = {
        {QStringLiteral("&Este Terminal"),
         QStringLiteral("Configurações de ECF e outras opções, apenas relacionadas a este terminal !")},
        {QStringLiteral("Fa&turamento"),
         QStringLiteral("Aqui você configura os percentuais utilizados para venda, recebimento...")},
        {QStringLiteral("Vendas e Pré-vendas"), QStringLiteral("Configurações para personalizar a venda e a pré-venda")},
        {QStringLiteral("&Produtos"), QStringLiteral("Configurações para gerenciamento de  produtos do estoque")},
        {QStringLiteral("&Clientes"), QStringLiteral("Configurações para gerenciamento de dados de clientes")},
        {QStringLiteral("&Desktop"), QStringLiteral("Configurações para área de trabalho do sistema")},
        {QStringLiteral("Mensagens"), QStringLiteral("Mensagens padrão para rodaté de cupom, carnet, ...")},
        {QStringLiteral("Contas a pagar"), QStringLiteral("Personalização das contas a pagar")},
        {QStringLiteral("Impressão"), QStringLiteral("Configuração para impressão de cupom, carnet, recibos...")},
        {QStringLiteral("Backup"), QStringLiteral("Configurações de backup")},
    };
    // value() gives an empty string for a key the map lacks, as with "Buscas e Pesquisas", "NFe -
    // Tributação" and "PDV". The match is exact: "Produtos" without its '&' finds nothing.
    return paineis.value(aba);
}

// A single pass in list order, so the order of `campos` decides the groups, while that of
// `inicios` does not matter as long as it names a column once. For example, taxafinanciamento
// opens a group that fatjurdia, fatnrdias and negociacaojurosnavenda then take; valorsalario opens
// the next one.
void agrupar(std::vector<CampoConfig>& campos, const std::vector<std::pair<const char*, const char*>>& inicios)
{
    // One open group is kept per tab, so fields of several tabs may be mixed in the list without
    // closing each other's groups.
    QMap<QString, QString> atual; // tab -> group open on it
    for (CampoConfig& c : campos) {
        // Done before the group is assigned, so that the opening field falls into its own group.
        // The comparison heeds case: "CliData" matches, "clidata" would not.
        for (const auto& [coluna, grupo] : inicios)
            if (c.coluna == QLatin1String(coluna))
                atual[c.aba] = QString::fromUtf8(grupo);
        // Empty while no group has opened on the tab, as for despesacontasapagar, which stands
        // before conta. Any group the field had before is replaced.
        c.grupo = atual.value(c.aba);
    }
}

namespace {

CampoConfig cfSN(const char* col, const char* aba, const char* leg, const char* restore = nullptr)
{
    CampoConfig c = campoBase(col, aba, leg, TipoCampo::SN, 1);
    // A null pointer means there is no restore value, whereas "" is a valid one. restaura has to
    // record the difference, since restaurar is empty in both cases.
    if (restore) {
        c.restaura = true;
        c.restaurar = QString::fromUtf8(restore);
    }
    return c;
}

// `restore` and `inicial` are independent: limitevalor has only the first, bdorigemprevenda only
// the second, clifatorlimite both. An entry that wants just an initial text must pass nullptr for
// `restore`, or that text would become the restore value.
CampoConfig cfCampo(const char* col, const char* aba, const char* leg, TipoCampo tipo, int tamanho = 0,
                    const char* restore = nullptr, const char* inicial = nullptr)
{
    CampoConfig c = campoBase(col, aba, leg, tipo, tamanho);
    // The null test matters here too: situacaoautomaticainferior passes "" and is restored to an
    // empty text, while msgnotafiscal passes nothing and keeps restaura false.
    if (restore) {
        c.restaura = true;
        c.restaurar = QString::fromUtf8(restore);
    }
    if (inicial)
        c.inicial = QString::fromUtf8(inicial);
    return c;
}

// `codigo` is also used as the size, so tamanho measures the stored code and not the item shown:
// with 1, "0 - Gratuito Sefaz" stands for "0" and "Sim" for "S". The items of a list must
// therefore differ within their first `codigo` characters. These fields have no restore value, and
// `inicial` has to be given, if only as "".
CampoConfig cfLista(const char* col, const char* aba, const char* leg, QStringList itens, int codigo,
                    const char* inicial)
{
    CampoConfig c = campoBase(col, aba, leg, TipoCampo::Lista, codigo);
    c.itens = std::move(itens);
    c.codigo = codigo;
    c.inicial = QString::fromUtf8(inicial);
    return c;
}

// The steps have a fixed order: first the entries, then agrupar, which depends on their sequence,
// then the closing pass, which reads the groups.
std::vector<CampoConfig> montarCampos()
{
    using T = TipoCampo;
    // These names, and the ones spelled out in the entries below, must equal the captions of
    // abasConfigParam to the letter; otherwise a field would name a tab that is not in that list.
    const char* fat = "Fa&turamento";
    const char* ven = "Vendas e Pré-vendas";
    const char* prd = "&Produtos";
    const char* cli = "&Clientes";
    const char* msg = "Mensagens";
    const char* nfe = "NFe - Tributação";
    // The place of an entry has meaning: it joins the group open on its tab at that point. A field
    // added between fatmaiordesvenda and descontocartaofidelidade would land in "Desconto na
    // venda"; moved above taxafinanciamento, it would have no group at all.
    std::vector<CampoConfig> v = {
        cfCampo("taxafinanciamento", fat, "Taxa financiamento mensal :", T::Numero),
        cfCampo("fatjurdia", fat, "Taxa de juros diários :", T::Numero),
        cfCampo("fatnrdias", fat, "Nr. de dias para calcular juros:", T::Especial, 3),
        cfSN("negociacaojurosnavenda", fat, "Negociar Juros na Venda:"),
        cfCampo("valorsalario", fat, "Valor oficial do salário mínimo:", T::Numero),
        cfCampo("maxarredondamento", fat, "Maior arredondamento :", T::Numero),
        cfCampo("fatmaiordesvenda", fat, "Maior desconto na venda :", T::Numero),
        cfCampo("descontocartaofidelidade", fat, "Desconto para cartão fidelidade :", T::Numero),
        cfCampo("descontoservico", fat, "Maior desconto nos serviços :", T::Numero),
        cfCampo("maximodescontogerencial", fat, "% Máximo desconto gerencial:", T::Numero),
        cfCampo("fatmaiordescrec", fat, "Maior desc. sobre capital :", T::Numero),
        cfCampo("fatmaiordescrecjur", fat, "Maior desc. sobre juros :", T::Numero),
        cfCampo("fatjurant", fat, "Percentual diário  para pag. antecipado :", T::Numero),

        cfCampo("limitevalor", ven, "Limite de valor do produto na venda :", T::Especial, 0, "500"),
        cfSN("qtdprateleiras", ven, "Restringir a venda a quantidade das prateleiras:", "N"),
        cfSN("alterarpreco", ven, "Permitir alteração de preço na hora da venda:", "N"),
        cfSN("abaterestoqueprevenda", ven, "Diminuir estoque quando fizer uma pré-venda:", "N"),
        cfCampo("diasreservaestoquedav", ven, "Qtd. Para reservar qtd DAV no Estoque:", T::Inteiro, 999),
        cfSN("diascorridosvencimentos", ven, "Dias corridos para vencimentos:", "S"),
        cfCampo("diasvencimento", ven, "Qtd. dias permitidos para o 1º venc.:", T::Especial, 365),
        cfCampo("intervalocrediario", ven, "Intervalo máximo de dias para crediário:", T::Inteiro, 365),
        cfSN("vendasemprecomvendedor", ven, "Venda somente com vendedor:", "N"),
        cfSN("recalcularprevenda", ven, "Na importação sempre recalcular :", "N"),
        cfSN("restricaoprevenda", ven, "Aplicar restrições à pré-venda:", "S"),
        cfSN("operadordigitarsenhanaprevenda", ven, "Sempre solicitar senha de operador na finalização :", "N"),
        cfCampo("bdorigemprevenda", ven,
                "Banco de Dados para puxar \r\na pre-venda e cadastrar produtos :", T::Minusculo, 30, nullptr, "tolv"),
        cfSN("vendaimportadavnfe", ven, "Importar DAV para NFE :"),
        cfCampo("perclasse", ven, "Vendas e lançamentos por classe:", T::Letra, 1, "N"),
        cfCampo("posicaocodigobalanca", ven, "Posiçao p/ leitura do cód. de barras da balança:", T::Especial, 2),
        cfCampo("digitoIniBal", ven, "Dígito inicial do código da balança :", T::Especial, 1),
        cfSN("totalnofinalcodbalanca", ven, "Cod. Barras Balança final  com o total:"),

        cfSN("prodcodaut", prd, "Código Automático no cadastro :", "S"),
        cfSN("produtoscadastro", prd, "Origem do cadastro sempre da filial mãe:", "N"),
        cfCampo("filialmae", prd, "Filial mãe:", T::Especial, 5),
        cfSN("prodcadcustopreco", prd, "Custo e preço obrigatório :", "N"),
        cfSN("mostraqtddisponivel", prd, "Mostrar Qtd. Disponível:", "N"),
        cfSN("mostrarprecominimo", prd, "Mostrar Preço Mínimo:", "N"),
        cfSN("mostrarprecoatacado", prd, "Mostrar preço de atacado:", "N"),
        cfCampo("qtditenstabela", prd, "Quantidade ítens para exibir na tabela:", T::Inteiro, 2000, "50"),
        cfSN("escolherfilialtransferencia", prd, "Escolher filial destino quando transferir:", "N"),
        cfSN("alterarprecotransferencia", prd, "Alterar preço na filial destino quando transferir:", "N"),
        cfSN("retidosbaixarestoque", prd, "Produtos retidos sempre baixar estoque:", "N"),
        cfSN("devolucaocomnota", prd, "Devolução de produtos somente pelo nota:", "N"),
        cfSN("devolucaomaiorrec", prd, "Permitir receber devolução maior  que a compra:"),
        cfSN("calculamargempordentro", prd, "Calcular margem de lucro por dentro:"),
        cfSN("entradaperguntaalteracusto", prd, "Perguntar \"Atualizar preços e custos ?\"", "S"),

        cfSN("CliData", cli, "Lançamentos de débitos anterior a data do dia:", "N"),
        cfSN("escolherfiliallctdb", cli, "Escolher filial no lançamento de débitos:", "N"),
        cfSN("permitirporcontacliente", cli, "Permitir por conta na parcela de débito:"),
        cfSN("cliusafatorlimite", cli, "Usar Fator para calcular crédito do cliente :", "N"),
        cfCampo("clifatorlimite", cli, "Fator para calcular crédito do cliente  (%):", T::Numero, 0, "0.00", "0.00"),
        cfSN("abatercreditocompraCH", cli, "Abater crédito do cliente com compra em Cheques:", "N"),
        cfCampo("Climesesrencad", cli, "Meses para Renovar cadastro:", T::Especial, 0, "0", "0"),
        cfSN("cpfobrigatorio", cli, "CPF Obrigatório:", "S"),
        cfCampo("diasparamudarsituacaoinferior", cli,
                "Mudar situação do cliente se inadimplência inferior a (dias):", T::Especial, 0, "0"),
        cfCampo("situacaoautomaticainferior", cli, "Situação:", T::Especial, 17, ""),
        cfCampo("diasparamudarsituacao", cli,
                "Mudar situação do cliente se inadiimplência superior a (dias):", T::Especial, 0, "0"),
        cfCampo("situacaoautomatica", cli, "Situação: ", T::Especial, 17, ""),

        cfSN("ativarassistentegerencial", "&Desktop", "Mostrar análise gerencial no desktop:"),

        cfCampo("msgrodapecupom", msg, "Mensagem do rodapé do cupom e recibo", T::Especial, 100,
                "Obrigado. Volte Sempre !"),
        cfCampo("msg2", msg, "Mensagem da tela inicial do pdv", T::Texto, 40, "PDV VO Rudavara", "PDV VO Rudavara"),
        cfCampo("msg1", msg, "Mensagem da tela principal do sistema", T::Texto, 255,
                "Suporte VO Rudavara em www.vorudavara.com.br ou (81) 3000-0000"),
        cfCampo("localcobrancaboleto", msg, "Local de pagamento boleto:", T::Texto, 50,
                "Qualquer banco até o vencimento ou lotéricas"),
        cfCampo("instrucaocobranca", msg, "Instrução Cobrança Bancária:", T::Memo, 150,
                "Após 10 dias cobrar 0,000  % juros de mora ao dia.",
                "Após 10 dias cobrar 0,000  % juros de mora ao dia."),
        cfCampo("msgnotafiscal", msg, "Mensagem N.F.:", T::Memo, 0),

        cfCampo("despesacontasapagar", "Contas a pagar",
                "Escolher conta de despesa na inclusão do contas à pagar:", T::Letra, 1),
        cfCampo("conta", "Contas a pagar", "Conta: ", T::Especial, 5),
        cfCampo("subconta", "Contas a pagar", "Sub-Conta:", T::Especial, 5),

        cfSN("recibocaixa", "Impressão", "Imprimir recibo de caixa :", "N"),
        cfSN("impentradacarne", "Impressão", "Imprimir entrada : ", "N"),
        cfCampo("numerocarnegerador", "Impressão", "Carnet:", T::Especial, 2),
        cfCampo("numeroetiquetagerador", "Impressão", "Etiqueta :", T::Especial, 2),

        cfSN("buscaautomatica", "Buscas e Pesquisas", "Busca de Cliente automática :", "S"),
        cfSN("buscaautomaticaprd", "Buscas e Pesquisas", "Busca de Produtos automática :"),

        cfCampo("origembackup", "Backup", "Pasta padão de arquivos para backup :", T::Especial, 200),
        cfCampo("destinobackup", "Backup", "Pasta destino padrão para backup :", T::Especial, 200),

        cfCampo("fatultnumnf", nfe, "Última N.F. emitida:", T::Inteiro, 0, nullptr, "0"),
        cfCampo("especieNF", nfe, "Espécie NF:", T::Texto, 5, nullptr, "NF"),
        cfCampo("serieNF", nfe, "Série NF:", T::Texto, 5, nullptr, "1"),
        cfCampo("modeloDocFiscal", nfe, "Código \r\nModelo Doc. Fiscal:", T::Texto, 2, nullptr, "55"),
        cfCampo("cfopsaida", nfe, "CFOP padrão saída:", T::Texto, 5),
        cfLista("EmitirNF_e", nfe, "Emitir\r\nNF_e:", {QStringLiteral("Sim"), QStringLiteral("Não")}, 1, "Não"),
        cfLista("emissornfe", nfe,
                "Emissor\r\nNF_e:", {QStringLiteral("0 - Gratuito Sefaz"), QStringLiteral("1 - VO Rudavara")}, 1, ""),
        cfLista("previsualizarnfe", nfe, "Preview\r\nNF_e:", {QStringLiteral("N - Não"), QStringLiteral("S - Sim")}, 1,
                ""),
        cfCampo("ultimoselonf", nfe, "Último selo NF :", T::Inteiro, 0, nullptr, "0"),
        cfCampo("cpmf", nfe, "CPMF :", T::Numero),
        cfCampo("iss", nfe, "ISS :", T::Numero),
        cfCampo("CSLL", nfe, "CSLL:", T::Numero),
        cfCampo("cofins", nfe, "COFINS :", T::Numero),
        cfCampo("iof", nfe, "I.O.F", T::Numero),
        cfCampo("pis", nfe, "PIS:", T::Numero),
        cfCampo("iof2", nfe, "I.O.F 2", T::Numero),
        cfCampo("irrf", nfe, "IRRF:", T::Numero),
        cfLista("BCICMSProduto", nfe, "BC ICMS sem abater descontos :", {QStringLiteral("Sim"), QStringLiteral("Não")},
                1, "Não"),
        cfCampo("aliquotaretencaofrete", nfe, "Aliquota retenção ICMS Frete:", T::Numero),

        cfSN("transportarsaldocaixa", "PDV", "Transportar saldo do operador para o próximo movimento:"),

        cfSN("boletobancario", "&Este Terminal", "Gerar boleto  :"),
        cfCampo("boletocobrebemX", "&Este Terminal", "CobrebemX", T::Especial, 1),
    };
    // A column named here but absent from the list opens nothing and raises no error; the fields
    // meant for it stay in the previous group of their tab. A caption may serve two tabs: "Outros"
    // is opened by valorsalario on "Fa&turamento" and by perclasse on "Vendas e Pré-vendas", and
    // agrupar keeps them apart by tab.
    agrupar(v, {{"taxafinanciamento", "Juros para venda e financiamentos"},
                {"valorsalario", "Outros"},
                {"maxarredondamento", "Desconto na venda"},
                {"fatmaiordescrec", "Desconto no recebimento"},
                {"limitevalor", "Produtos "},
                {"diascorridosvencimentos", "Prazos"},
                {"vendasemprecomvendedor", "Pré-venda"},
                {"perclasse", "Outros"},
                {"prodcodaut", "Cadastro"},
                {"mostraqtddisponivel", "Visualização na janela de produtos"},
                {"escolherfilialtransferencia", "Devolução e transferências"},
                {"calculamargempordentro", "Cálculo de preço"},
                {"entradaperguntaalteracusto", "Entrada de produtos"},
                {"CliData", "Financiamentos"},
                {"cliusafatorlimite", "Limite de crédito "},
                {"Climesesrencad", "Cadastro"},
                {"diasparamudarsituacaoinferior", "Cobrança"},
                {"msgrodapecupom", "Mensagem do rodapé do cupom e recibo"},
                {"msg2", "Mensagem da tela inicial do pdv"},
                {"msg1", "Mensagem da tela principal do sistema"},
                {"localcobrancaboleto", "Mensagens de cobrança"},
                {"msgnotafiscal", "Mensagem da Nota Fiscal"},
                {"conta", "Conta e Sub-Conta para lançamento de Juros pagos"},
                {"recibocaixa", "Recibo"},
                {"impentradacarne", "Carnet"},
                {"numeroetiquetagerador", "Etiquetas"},
                {"fatultnumnf", "Emissão de Notas Fiscais e Impostos"},
                {"aliquotaretencaofrete", "Transporte"},
                {"boletobancario", "Configurações Básicas"}});
    // Hints are tied to fields by column name. A field not named here keeps an empty dica, and a
    // column renamed in the list must be renamed here too or it loses its hint without notice.
    const std::pair<const char*, const char*> dicas[] = {
        {"maximodescontogerencial", "Coloque um valor para ativar o desconto máximo gerencial. "},
        {"cfopsaida", "Código padrão para Emissão de Nota Fiscal de Saída "},
        {"previsualizarnfe", "Pré-Visualizar NFe antes de enviá-la para processamento."},
        {"BCICMSProduto", "A base de cálculo do ICMS não abaterá os descontos"},
    };
    // Must come after agrupar, because the caption test reads c.grupo. msgrodapecupom, msg2 and
    // msg1 have a caption equal to their group and lose it; localcobrancaboleto, in the group
    // "Mensagens de cobrança", keeps "Local de pagamento boleto:".
    for (auto& c : v) {
        // This field sits on "Buscas e Pesquisas", yet its restore value "S" belongs to the
        // restore button of the clients tab. The whole name is compared, so buscaautomaticaprd is
        // not affected.
        if (c.coluna == QLatin1String("buscaautomatica"))
            c.abaRestauracao = QStringLiteral("&Clientes");
        for (const auto& [coluna, dica] : dicas)
            if (c.coluna == QLatin1String(coluna))
                c.dica = QString::fromUtf8(dica);
        // A message shown in a group of its own has no caption beside it.
        if (c.aba == QLatin1String("Mensagens") && c.legenda == c.grupo)
            c.legenda.clear();
    }
    return v;
}

} // namespace

const std::vector<CampoConfig>& camposConfigFinanc()
{
    // Built by the first call, and only once even if several threads arrive together. The list is
    // const afterwards, so references and pointers into it stay valid until the program ends.
    static const std::vector<CampoConfig> campos = montarCampos();
    return campos;
}

const QStringList& colunasEcf()
{
    // Position counts: code that pairs values with these names by index must follow the same
    // sequence, so a column added or moved here needs its value added or moved likewise.
    static const QStringList cols = {
        QStringLiteral("modelo"),
        QStringLiteral("id"),
        QStringLiteral("aliquota07"),
        QStringLiteral("aliquota12"),
        QStringLiteral("aliquota17"),
        QStringLiteral("aliquota25"),
        QStringLiteral("aliquota27"),
        QStringLiteral("isencao"),
        QStringLiteral("substituicao"),
        QStringLiteral("naoincide"),
        QStringLiteral("dinheiro"),
        QStringLiteral("cheque"),
        QStringLiteral("cartao"),
        QStringLiteral("crediario"),
        QStringLiteral("recebimento"),
        QStringLiteral("ticket"),
        QStringLiteral("mensagem"),
        QStringLiteral("pdv"),
        QStringLiteral("numero"),
        QStringLiteral("modelocupom"),
        QStringLiteral("tef"),
        QStringLiteral("prevenda"),
        QStringLiteral("modelocarne"),
        QStringLiteral("modeloimpressora"),
        QStringLiteral("impdiretolpt1"),
        QStringLiteral("iniciarchat"),
        QStringLiteral("impressoracheque"),
        QStringLiteral("avancolinhas"),
        QStringLiteral("modelorecibo"),
        QStringLiteral("usargerenciador"),
        QStringLiteral("preencherboleto"),
        QStringLiteral("isencaoiss"),
        QStringLiteral("substituicaoiss"),
        QStringLiteral("naoincideiss"),
        QStringLiteral("imprimepesocupom"),
        QStringLiteral("impcabecalhocupom"),
        QStringLiteral("modelopromiss"),
        QStringLiteral("modeloetiquetadora"),
        QStringLiteral("setupimpressora"),
        QStringLiteral("consultapreco"),
        QStringLiteral("modeloGaveta"),
        QStringLiteral("marcaECF"),
        QStringLiteral("modeloECF"),
        QStringLiteral("tipoECF"),
        QStringLiteral("numerofabricacaoECF"),
        QStringLiteral("imprimeprazodias"),
        QStringLiteral("aliquotaiss"),
    };
    return cols;
}

QString valorSN(const QString& texto)
{
    const QString t = texto.trimmed();
    // An empty or blank entry becomes one space, not an empty string. Otherwise only the first
    // letter counts: " sim" gives "S" and "não" gives "N". Letters other than S and N pass
    // unchanged apart from the case, so limiting them is up to the entry field.
    return t.isEmpty() ? QStringLiteral(" ") : t.left(1).toUpper();
}

QString valorNumero(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return QStringLiteral("0");
    // Fixed notation avoids an exponent in the stored text and rounds to four places: 2.34567
    // gives "2.3457".
    QString s = QString::number(v, 'f', 4);
    // Cuts the trailing zeros and then the point: "2.5000" becomes "2.5", and "100.0000" becomes
    // "100." and then "100". Once the point is gone the loop stops, which is what keeps the zeros
    // of 100 itself.
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is cut down to "-0"; it is stored
    // as plain zero.
    return s.isEmpty() || s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString valorLimite(const QString& texto)
{
    // Going through valorNumero accepts the comma and turns an empty or unreadable text into 0, so
    // the result is a number in every such case.
    const double v = valorNumero(texto).toDouble();
    QString s = QString::number(v, 'f', 2);
    // Drops the zero before the point, as the "###.00" format does: "0,5" becomes "0.50" and then
    // ".50". Only a text that starts with "0." is touched, so "10.00" stays whole.
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return s;
}

QString valorZeroEsquerda(const QString& texto)
{
    // The zero is added without looking at the text, so one that already has it gets another: "05"
    // gives "005". Pass the digits as typed, not a value that has been through here.
    return QStringLiteral("0") + texto.trimmed();
}

QString pastaParaBanco(const QString& pasta)
{
    // replace() changes the string in place, so it works on a copy and the caller's text is left
    // alone. "C:\dados\copia" gives "C:/dados/copia"; a text without backslashes comes back equal.
    QString p = pasta;
    return p.replace(u'\\', u'/');
}

// Reverses pastaParaBanco for a path written only with backslashes. A path that mixed both marks
// does not return as typed: "C:\dados/copia" comes back as "C:\dados\copia".
QString pastaParaTela(const QString& pasta)
{
    QString p = pasta;
    return p.replace(u'/', u'\\');
}

QString valorSituacao(const QString& item)
{
    // Skips the letter and the blank by position, without checking them, so the item must have
    // that two-character prefix. An item of two characters or fewer gives an empty text. The limit
    // of 17 equals the size given to situacaoautomatica and situacaoautomaticainferior in
    // montarCampos; keep them in step.
    return item.mid(2, 17);
}

} // namespace config
