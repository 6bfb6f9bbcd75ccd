/*
 * Describes, as data, the fields kept in a workstation's ecf row: column, tab, label, type, size,
 * and the values a field starts with or is restored to. ecfCampo fills one description on top of
 * campoBase, and ecfLista extends it for fields picked from a fixed list. montarCamposEcf puts
 * them in order and hands the vector to agrupar with the block titles. camposEcf runs that once
 * and gives callers the same constant vector from then on. No database is read or written here.
 */
#include "config/CamposEcf.h"

namespace config {

// Built on the first call and shared afterwards, so the returned reference stays valid while the
// program runs. montarCamposEcf uses the same list for the field "modelo", which keeps the window
// and other callers on one set of items.
const QStringList& modelosEcf()
{
    // The disabled Elgin entry carries code 0 but keeps position 2. Thanks to it the later entries
    // sit at the index equal to their digit: "3 - Elgin" at 3, up to "6 - Epson" at 6. Because two
    // entries begin with 0, the first character alone does not tell them apart; a search by code
    // from the top stops at "0 - Nenhum...".
    static const QStringList m = {
        QStringLiteral("0 - Nenhum..."),
        QStringLiteral("1 - Bematech MP20/MP25/MP40/MP2000"),
        QStringLiteral("0 - Elgin ECF IF 500 1E ( desativada )"),
        QStringLiteral("3 - Elgin IF MFD 6000 TH"),
        QStringLiteral("4 - Daruma"),
        QStringLiteral("5 - Sweda"),
        QStringLiteral("6 - Epson"),
    };
    return m;
}

namespace {

// Builds one field. `inicial` is the value a field starts with, `restore` the one the restore puts
// back; either may be left out. "aliquota07" gives just an inicial, "01", so its restore settings
// stay as campoBase made them. "avancolinhas" gives just a restore, "09", and ends with restaura
// true and "09" as both restaurar and inicial. If both were given, each would keep its own value.
CampoConfig ecfCampo(const char* col, const char* aba, const char* leg, TipoCampo tipo, int tamanho,
                     const char* inicial = nullptr, const char* restore = nullptr)
{
    CampoConfig c = campoBase(col, aba, leg, tipo, tamanho);
    // A null pointer means "not given"; an empty text is not null and would still be assigned. The
    // conversion is from UTF-8 because the texts of this file carry accents.
    if (inicial)
        c.inicial = QString::fromUtf8(inicial);
    if (restore) {
        c.restaura = true;
        c.restaurar = QString::fromUtf8(restore);
        // A workstation without its row yet prints with what a new row starts with, the value the
        // restore puts back (the column's default): the window shows that, not an empty field.
        if (!inicial)
            c.inicial = c.restaurar;
    }
    return c;
}

// Builds a field chosen from `itens`. `codigo` is the number of leading characters that form the
// item's code, and it is also passed on as the field's size. The restore text has to begin with
// the code of one of the items: nothing compares the two, so renumbering a list means changing its
// restore text as well.
CampoConfig ecfLista(const char* col, const char* aba, const char* leg, QStringList itens, int codigo,
                     const char* restore = nullptr)
{
    // No inicial is passed, so ecfCampo copies the restore text into c.inicial. That has to happen
    // before the cut below, which works on the copied text.
    CampoConfig c = ecfCampo(col, aba, leg, TipoCampo::Lista, codigo, nullptr, restore);
    c.itens = std::move(itens);
    c.codigo = codigo;
    // For modelocupom the restore "02- Carta" with codigo 2 starts the field as "02", while
    // restaurar keeps the whole "02- Carta". A list without a restore has whatever start value
    // campoBase gave, and cutting an empty text leaves it empty.
    c.inicial = c.inicial.left(codigo); // the code of the item, as the row stores it
    return c;
}

// Called by camposEcf alone, for its static, so the cost of building and copying these
// descriptions is paid once.
std::vector<CampoConfig> montarCamposEcf()
{
    using T = TipoCampo;
    const char* ter = "&Este Terminal";
    const char* imp = "Impressão";
    // Items of the cheque printer field. ecfLista takes its list by value, so this one is copied
    // into the field and `l` is not referred to afterwards.
    QStringList l = {QStringLiteral("0 - Nenhuma.."), QStringLiteral("1 - Bematech DP-20 Plus"),
                     QStringLiteral("2 - Bematech Fiscal FI-40")};
    // The order of the calls is the order of the vector, and blocks of related fields must stay
    // together because agrupar is given one column for each block. In a list the number after the
    // items is the code length and must fit them: 1 for modeloimpressora, whose items run from
    // "0-" to "5-", and 2 for modelocarne, which runs from "00" to "13" and then "99". With 30, as
    // in modelo, far more than the code counts as code.
    std::vector<CampoConfig> v = {
        ecfCampo("pdv", ter, "Somente PDV :", T::SN, 1),
        ecfCampo("prevenda", ter, "Somente Pré-Venda:", T::SN, 1),
        ecfCampo("tef", ter, "Usar TEF :", T::SN, 1),
        ecfCampo("iniciarchat", ter, "Iniciar Chat no login :", T::SN, 1),
        ecfCampo("preencherboleto", ter, "Preencher Boleto:", T::SN, 1),
        ecfCampo("consultapreco", ter, "Consulta Preço :", T::SN, 1),

        ecfLista("modelo", "ECF", "Marca / Fabricante do ECF", modelosEcf(), 30),
        ecfCampo("numero", "ECF", "Nr. do ECF:", T::Texto, 4),
        ecfLista("impressoracheque", "ECF", "Impressora Cheque", l, 30),
        ecfLista("modeloGaveta", "ECF", "Gaveta ",
                 {QStringLiteral("0 - Nenhum..."), QStringLiteral("1 - Bematech "),
                  QStringLiteral("2-  Impressora não fiscal"), QStringLiteral("3-  Elgin "),
                  QStringLiteral("4 - Daruma"), QStringLiteral("5 - Sweda"), QStringLiteral("6 - Epson")},
                 1),
        // The slots start as the ecf table's defaults: those of a simulated printer as the technician
        // leaves it (rates 7, 12, 17, 25, 27 % in 01 to 05, ISS in 07; FF II NN, SF SI SN; payment forms
        // 01 to 06).
        ecfCampo("aliquota07", "ECF", "07 %", T::Texto, 2, "01"),
        ecfCampo("aliquota12", "ECF", "12 %", T::Texto, 2, "02"),
        ecfCampo("aliquota17", "ECF", "17 %", T::Texto, 2, "03"),
        ecfCampo("aliquota25", "ECF", "25 %", T::Texto, 2, "04"),
        ecfCampo("aliquota27", "ECF", "27 %", T::Texto, 2, "05"),
        // The taxed ISS rate of the services (the printer's ISS rate, slot 07 as it comes).
        ecfCampo("aliquotaiss", "ECF", "ISS %", T::Texto, 2, "07"),
        ecfCampo("substituicao", "ECF", "ICMS -> Subst.", T::Texto, 2, "FF"),
        ecfCampo("isencao", "ECF", "ICMS -> Isento:", T::Texto, 2, "II"),
        ecfCampo("naoincide", "ECF", "ICMS -> Não Inc.", T::Texto, 2, "NN"),
        ecfCampo("substituicaoiss", "ECF", "ISS   -> Subst.", T::Texto, 2, "SF"),
        ecfCampo("isencaoiss", "ECF", "ISS   -> Isento:", T::Texto, 2, "SI"),
        ecfCampo("naoincideiss", "ECF", "ISS   -> Não Inc.", T::Texto, 2, "SN"),
        ecfCampo("dinheiro", "ECF", "Dinheiro:", T::Texto, 2, "01"),
        ecfCampo("cheque", "ECF", "Cheque:", T::Texto, 2, "02"),
        ecfCampo("cartao", "ECF", "Cartão:", T::Texto, 2, "03"),
        ecfCampo("crediario", "ECF", "Crediário:", T::Texto, 2, "04"),
        ecfCampo("recebimento", "ECF", "Recebimento:", T::Texto, 2, "05"),
        ecfCampo("ticket", "ECF", "Ticket :", T::Texto, 2, "06"),

        ecfCampo("marcaECF", "PAF", "Marca ECF:", T::Texto, 20),
        ecfCampo("modeloECF", "PAF", "Modelo ECF:", T::Texto, 20),
        ecfCampo("tipoECF", "PAF", "Tipo ECF:", T::Texto, 7),
        ecfCampo("numerofabricacaoECF", "PAF", "Número Fabricação ECF:", T::Texto, 20),

        ecfLista("modeloimpressora", imp, "Modelo (impressora):",
                 {QStringLiteral("0- Nenhuma"), QStringLiteral("1- Matricial 80 colunas (ex:LX-300)"),
                  QStringLiteral("2- Mini-impressora Matricial"), QStringLiteral("3- Mini-impressora térmica"),
                  QStringLiteral("4- Laser/Jato de tinta / USB  (ex: HP, LX-300 usb)"),
                  QStringLiteral("5- Mini-impressora térmica bematech")},
                 1, "1- Matricial 80 colunas (ex:LX-300)"),
        ecfCampo("usargerenciador", imp, "Usar Gerenciador de windows :", T::SN, 1, nullptr, "S"),
        ecfCampo("avancolinhas", imp, "Linhas para avanço :", T::Inteiro, 99, nullptr, "09"),
        ecfCampo("impdiretolpt1", imp, "Imprimir direto para LPT1 :", T::SN, 1, nullptr, "N"),
        ecfCampo("setupimpressora", imp, "Exibir setup para impressão:", T::SN, 1, nullptr, "N"),
        ecfLista("modelocupom", imp, "Modelo (cupom):",
                 {QStringLiteral("01- Bobina"), QStringLiteral("02- Carta"), QStringLiteral("03- Bobina 2 col"),
                  QStringLiteral("04- Bobina resumido"), QStringLiteral("05- Bobina resumido 2 col"),
                  QStringLiteral("06- Carta atacado"), QStringLiteral("07- Carta atacado 2"),
                  QStringLiteral("08- Carta razão (meia folha contínua)"),
                  QStringLiteral("09- Carta com totalização de quantidades"),
                  QStringLiteral("10- Cupom Impressora Termica Bematech"), QStringLiteral("11- Carta impressora laser"),
                  QStringLiteral("12- Cumpom bobina mp4200 (windows)")},
                 2, "02- Carta"),
        ecfCampo("impcabecalhocupom", imp, "Cabeçalho:", T::SN, 1, nullptr, "S"),
        ecfCampo("imprimepesocupom", imp, "Peso :", T::SN, 1, nullptr, "N"),
        ecfCampo("imprimeprazodias", imp, "Prazo em dias :", T::SN, 1),
        ecfLista("modelocarne", imp, "Modelo (carnet):",
                 {QStringLiteral("00 - Nenhum"), QStringLiteral("01 - Normal (carta)"),
                  QStringLiteral("02 - Pré-impresso"), QStringLiteral("03 - Pré-impresso 2"),
                  QStringLiteral("04 - Laser, jato de tinta -  padrão"),
                  QStringLiteral("05 - Laser, jato de tinta -  personalizável"), QStringLiteral("06 - Pré-Impresso 3"),
                  QStringLiteral("07 - Pré-Impresso 4 "), QStringLiteral("08 - Duplicata mercantil - pré impressa"),
                  QStringLiteral("09 - Pré-impresso 5"), QStringLiteral("10-  Pré-impresso 6 "),
                  QStringLiteral("11-  Pré-impresso 7"), QStringLiteral("12-  Pré-impresso 8"),
                  QStringLiteral("13-   Laser, jato de tinta -  similar modelo 01"), QStringLiteral("99- Gerado")},
                 2, "00 - Nenhum"),
        ecfLista("modelorecibo", imp, "Modelo (recibo):",
                 {QStringLiteral("01 - compacto 1 coluna"), QStringLiteral("02 - compacto 2 colunas"),
                  QStringLiteral("03 - expandido (folha inteira)"),
                  QStringLiteral("04 - recibo impressora termica bematech")},
                 2, "01 - compacto 1 coluna"),
        ecfLista("modelopromiss", imp, "Modelo (promissória):",
                 {QStringLiteral("0 -  Nenhum"), QStringLiteral("1 - Normal (carta)"),
                  QStringLiteral("2 - Pequeno (bobina)"), QStringLiteral("3 - Pequeno (bobina resumido)")},
                 1, "1 - Normal (carta)"),
        ecfLista("modeloetiquetadora", imp, "Modelo Etiquetadora :",
                 {QStringLiteral("0 - Nenhum"), QStringLiteral("1 - Argox 204"), QStringLiteral("2-  Zebra")}, 1,
                 "0 - Nenhum"),
    };
    // Each key is the column that opens its block in the vector above: "aliquota07" opens
    // "Tributados", which runs through aliquotaiss, and "substituicao" opens the next one.
    // Renaming a column, or putting a new field in front of the first of a block, means changing
    // the key here too. The PAF fields have no title in this table.
    agrupar(v, {{"pdv", "Configurações Básicas"},
                {"modelo", "ECF"},
                {"aliquota07", "Tributados"},
                {"substituicao", "Não Tributados"},
                {"dinheiro", "Formas de pagamento"},
                {"modeloimpressora", "Impressora"},
                {"modelocupom", "Cupom"},
                {"modelocarne", "Carnet"},
                {"modelorecibo", "Recibo"},
                {"modelopromiss", "Promissória"},
                {"modeloetiquetadora", "Etiquetas"}});
    return v;
}

} // namespace

// Callers share one constant vector and must copy a description before changing it. The values are
// fixed in the code; what a workstation has stored is not part of them.
const std::vector<CampoConfig>& camposEcf()
{
    // C++ runs this initialisation once even when threads arrive together; if it throws, the next
    // call tries again.
    static const std::vector<CampoConfig> c = montarCamposEcf();
    return c;
}

} // namespace config
