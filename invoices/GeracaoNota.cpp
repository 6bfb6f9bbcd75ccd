/*
 * Decides whether an invoice may be generated, by running numbered checks in order over its header
 * data, the station's item rows and the settings. The first check that fails ends the run with a
 * record of the step, message, field and item row to blame; a default record comes back when
 * nothing fails. A caller can start at a later step through `de`, which is how a run goes on after
 * a refusal that is only a question. The checks read the database but write nothing to it, and the
 * one thing they change is the operation nature in the caller's invoice data.
 */
#include "invoices/GeracaoNota.h"

#include "core/ValidaIE.h"

namespace notas {

namespace {

// Fills only the common fields. The defaults suit a refusal tied to no field and no item, with -1
// as the row because 0 is a real first row. `pergunta` and `limparCfopTransporte` keep the
// struct's own defaults, so the two refusals that need them set them on the returned record.
RecusaGeracao recusa(int passo, const QString& texto, QChar tipo = u'I',
                     RecusaGeracao::Campo campo = RecusaGeracao::Nenhum, int linha = -1)
{
    RecusaGeracao r;
    r.passo = passo;
    r.texto = texto;
    r.tipo = tipo;
    r.campo = campo;
    r.linhaItem = linha;
    return r;
}

// Tests only the first character against the set in `digitos`. Empty text gives false, so a blank
// CFOP passes a prefix check and has to be caught by a separate test, as in steps 8 and 14.
bool comecaCom(const QString& t, const char* digitos)
{
    return !t.isEmpty() && QByteArray(digitos).contains(t.at(0).toLatin1());
}

QString txtG(const DataSet& d, int l, const char* col)
{
    return d.field(l, QLatin1String(col)).asString();
}

} // namespace

// Built once on first call and then shared, so the returned reference stays valid between calls.
// Entries use the dotted five-character form, so callers must cut their text to that length before
// looking it up.
const QStringList& cfopsTransporte()
{
    static const QStringList l = [] {
        QStringList r;
        // Gives 1.350 to 1.356 and 2.350 to 2.356.
        for (const char* base : {"1.35", "2.35"})
            for (int i = 0; i <= 6; ++i)
                r << QLatin1String(base) + QString::number(i);
        // Gives 5.351 to 5.357, then 5.359 and 5.360, and the same for 6. The suffix 8 is skipped
        // here and exists only as 7.358 below. For 5.360 the base is cut to "5.3" before "60" is
        // added.
        for (const char* base : {"5.35", "6.35"}) {
            for (int i = 1; i <= 7; ++i)
                r << QLatin1String(base) + QString::number(i);
            r << QLatin1String(base) + QStringLiteral("9")
              << QString(QLatin1String(base)).left(3) + QStringLiteral("60");
        }
        r << QStringLiteral("7.358");
        return r;
    }();
    return l;
}

// Codes accepted on the items of an outgoing invoice. Only 99 is also in the incoming list, so
// nearly every code betrays an item entered for the wrong direction.
const QStringList& cstPisCofinsSaida()
{
    static const QStringList l = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "99"};
    return l;
}

const QStringList& cstPisCofinsEntrada()
{
    static const QStringList l = {"50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                  "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
    return l;
}

// Each step n runs only when `de` <= n, so passing 13 after the question of step 12 resumes at
// step 13 without asking again. Steps rely on the order: later ones may assume what earlier ones
// refused, but only if those really ran. A new step needs its own number and the same guard.
RecusaGeracao verificarGeracao(Connection& c, const Sessao& s, const Parametros& p, DadosNota& d, int de)
{
    // Read once, before any step. The `inc` order matters because the row index is what a refusal
    // reports as the item line.
    const DataSet itens =
        c.select(QStringLiteral("select codigo, produto, cfop, cstpis, cstcofins, pis, cofins, codigobarras, total "
                                "from vendas where id=:e order by inc"),
                 {{QStringLiteral("e"), s.estacao}});
    // Both flags are false when the type starts with neither digit. Steps 7 and 8 then check
    // nothing, and step 15 refuses any CFOP registered as S or E.
    const bool saida = d.tipo.startsWith(QLatin1Char('1'));
    const bool entrada = d.tipo.startsWith(QLatin1Char('0'));
    const bool simples = d.crt.startsWith(QLatin1Char('1'));
    // Cut to the dotted form, such as 5.202, so that trailing text does not disturb the
    // comparisons in step 11 or the lookup in step 15.
    const QString cfop = d.cfop.left(5);
    // 5.
    if (de <= 5) {
        Currency soma;
        for (int i = 0; i < itens.recordCount(); ++i)
            soma += itens.field(i, QStringLiteral("total")).asCurrency();
        // Only an excess of the items over the invoice total counts. An excess equal to the
        // tolerance passes, and so do items that add up to less than the total.
        if (soma - d.bruto > Currency::fromUnits(5))
            return recusa(5, QStringLiteral("Total dos itens maior que o total da NF. Verique os itens !"));
    }
    // 6.
    if (de <= 6 && d.modeloNF.trimmed().isEmpty())
        return recusa(6, QStringLiteral("Modelo de Doc Fiscal não pode ser vazio!"), u'I', RecusaGeracao::Cfop);
    // 7.
    if (de <= 7) {
        if (saida && comecaCom(cfop, "123"))
            return recusa(7, QStringLiteral("Use CFOP que começa com 5,6,7 pois o tipo escolhido é de saída!"), u'I',
                          RecusaGeracao::Cfop);
        if (entrada && comecaCom(cfop, "567"))
            return recusa(7, QStringLiteral("Use CFOP que começa com 1,2,3 pois o tipo escolhido é de entrada!"), u'I',
                          RecusaGeracao::Cfop);
    }
    // 8.
    for (int i = 0; de <= 8 && i < itens.recordCount(); ++i) {
        const QString cf = txtG(itens, i, "cfop");
        const QString produto = txtG(itens, i, "produto");
        // True if either code is missing from the list for the invoice's direction. The match is
        // exact, so a blank code counts as outside. The result is ignored when `simples` is set.
        const bool cstForaDaLista = [&](const QStringList& lista) {
            return !lista.contains(txtG(itens, i, "cstpis")) || !lista.contains(txtG(itens, i, "cstcofins"));
        }(saida ? cstPisCofinsSaida() : cstPisCofinsEntrada());
        if (saida) {
            // The empty test is needed because comecaCom() returns false for blank text.
            if (cf.isEmpty() || comecaCom(cf, "123"))
                return recusa(8,
                              QStringLiteral("CFOP do item incorreto. Use CFOP que começa com 5,6,7 pois o tipo "
                                             "escolhido é de saída!"),
                              u'I', RecusaGeracao::CfopItem, i);
            if (!simples && cstForaDaLista)
                return recusa(8,
                              QStringLiteral("CST PIS/COFINS do ítem: \n\r") + produto +
                                  QStringLiteral(", está como entrada!") + QStringLiteral("\n\r") +
                                  QStringLiteral("Por favor corrija."),
                              u'I', RecusaGeracao::Nenhum, i);
        } else if (entrada) {
            if (comecaCom(cf, "567"))
                return recusa(8,
                              QStringLiteral("CFOP do item incorreto. Use CFOP que começa com 1,2,3 no item pois o "
                                             "tipo escolhido é de entrada!\n\rPor favor corrija."),
                              u'I', RecusaGeracao::CfopItem, i);
            if (!simples && cstForaDaLista)
                return recusa(8,
                              QStringLiteral("CST PIS/COFINS do ítem: \n\r") + produto +
                                  QStringLiteral(", está como saída!") + QStringLiteral("\n\r") +
                                  QStringLiteral("Por favor corrija."),
                              u'I', RecusaGeracao::Nenhum, i);
        }
    }
    // 9.
    if (de <= 9 && d.emissao.isValid() && d.saida.isValid() && d.emissao > d.saida)
        return recusa(9, QStringLiteral("Data saida não pode ser menor que data de emissão !"), u'I',
                      RecusaGeracao::Saida);
    // 10.
    if (de <= 10 && p.cf.letra(QStringLiteral("EmitirNF_e")) == QLatin1String("S")) {
        if (codigoMunicipio(c, QStringLiteral("M"), d.municipio, d.estado).isEmpty())
            return recusa(10, QStringLiteral("Código do município do destinatário não encontrado !"), u'C');
        if (d.tipoFrete.trimmed().isEmpty())
            return recusa(10, QStringLiteral("Selecione o tipo do transporte !"), u'C');
        // The transport CFOP is demanded only when a carrier is named.
        if (!d.transportadora.nome.trimmed().isEmpty()) {
            if (d.cfopTransp.trimmed().isEmpty())
                return recusa(10, QStringLiteral("CFOP do Transporte não informado !"), u'C');
            if (!cfopsTransporte().contains(d.cfopTransp.left(5))) {
                // Kept in a variable so that the extra flag can be set before returning.
                RecusaGeracao r = recusa(10, QStringLiteral("CFOP informado não é de transporte !"), u'C');
                r.limparCfopTransporte = true;
                return r;
            }
        }
        const QString tabela =
            s.filial == QLatin1String("00001") ? QStringLiteral("produtos") : QStringLiteral("produtosfilial");
        for (int i = 0; i < itens.recordCount(); ++i) {
            const QString produto = txtG(itens, i, "produto");
            // Stricter than step 8: items with 5.102 and 6.102 both pass there on an outgoing
            // invoice, but the second is refused here because its first character differs from
            // that of row 0.
            if (txtG(itens, i, "cfop").left(1) != txtG(itens, 0, "cfop").left(1))
                return recusa(10,
                              QStringLiteral("CFOP inválido. O primeiro caractere do CFOP deve ser o mesmo para todos "
                                             "os itens do documento"),
                              u'C', RecusaGeracao::Nenhum, i);
            const DataSet ncm = c.select(
                QStringLiteral("select ncm, ncmespecie from %1 where codigo=:c and codigofilial=:f").arg(tabela),
                {{QStringLiteral("c"), txtG(itens, i, "codigo")}, {QStringLiteral("f"), s.filial}});
            // Requires at least 8 characters of NCM and 2 of its species; a 7-character NCM is
            // refused.
            if (txtG(ncm, 0, "ncm").size() <= 7 || txtG(ncm, 0, "ncmespecie").size() < 2)
                return recusa(10, QStringLiteral("Este produto não tem NCM ou Especie NCM\n\r") + produto, u'C',
                              RecusaGeracao::Nenhum, i);
            if (!simples) {
                // 01 comes from the outgoing list and 51 from the incoming one, so one test serves
                // both directions. Only these two codes require a non-zero rate; an item with 02
                // and a zero rate passes.
                const auto tributado = [](const QString& cst) {
                    return cst == QLatin1String("01") || cst == QLatin1String("51");
                };
                if (tributado(txtG(itens, i, "cstpis")) &&
                    itens.field(i, QStringLiteral("pis")).asCurrency() == Currency())
                    return recusa(10, QStringLiteral("Produto com CST de PIS tributado e sem alíquota:\n\r") + produto,
                                  u'C', RecusaGeracao::Nenhum, i);
                if (tributado(txtG(itens, i, "cstcofins")) &&
                    itens.field(i, QStringLiteral("cofins")).asCurrency() == Currency())
                    return recusa(10,
                                  QStringLiteral("Produto com CST de COFINS tributado e sem alíquota:\n\r") + produto,
                                  u'C', RecusaGeracao::Nenhum, i);
            }
            if (txtG(itens, i, "codigobarras").size() > 14)
                return recusa(10,
                              QStringLiteral("Produto com código de barras muito extenso, possivelmente errado, "
                                             "favor verifique: \n\r") +
                                  produto,
                              u'C', RecusaGeracao::Nenhum, i);
        }
    }
    // 11. The nature follows some CFOPs.
    if (de <= 11) {
        // Overwrites the nature in the caller's data; any other CFOP leaves it as it was. This has
        // to come before step 12, since a run resumed at 13 no longer passes here.
        if (cfop == QLatin1String("5.202") || cfop == QLatin1String("6.202"))
            d.natureza = QStringLiteral("Devolucao");
        else if (cfop == QLatin1String("5.901") || cfop == QLatin1String("6.901"))
            d.natureza = QStringLiteral("Remessa para industrialização");
        else if (cfop == QLatin1String("1.904"))
            d.natureza = QStringLiteral("Retorno de remessa para venda fora do estabelecimento");
    }
    // 12.
    if (de <= 12) {
        if (d.nome.trimmed().isEmpty())
            return recusa(12, QStringLiteral("Selecione uma razão social. Cliente ou Fornecedor !"), u'C');
        if (d.cnpjCpf.trimmed().isEmpty())
            return recusa(12, QStringLiteral("CNPJ ou CPF não podem ser vazio!"), u'C');
        if (d.cep.trimmed().isEmpty())
            return recusa(12, QStringLiteral("CEP não pode ser vazio. Altere os dados do Cliente !"), u'C');
        // A blank registration is accepted. A failed validation is returned as a question rather
        // than a plain refusal, because the state's own rule may differ, so this must stay the
        // last test of the step: resuming at 13 would skip anything placed after it.
        if (!d.inscricao.trimmed().isEmpty() && !ValidaIE(d.inscricao, d.estado.left(2))) {
            RecusaGeracao r = recusa(12,
                                     QStringLiteral("TOLV.net validou Inscrição Estadual como inválida. No entando a "
                                                    "regra aplicada pela SEFAZ pode ser diferente, deseja continuar ?"),
                                     u'Q');
            r.pergunta = true;
            return r;
        }
    }
    // 13.
    if (de <= 13 && d.bruto == Currency() && d.finalidade.startsWith(QLatin1Char('1')))
        return recusa(
            13, QStringLiteral("Valor da nota fiscal não pode ser ") + QStringLiteral("'0.00'") + QStringLiteral("!"),
            u'C');
    // 14.
    if (de <= 14) {
        if (d.cfop.trimmed().isEmpty())
            return recusa(14, QStringLiteral("Selecione um código CFOP !"), u'C');
        if (d.modeloPapel.trimmed().isEmpty())
            return recusa(14, QStringLiteral("Selecione um modelo den nota !"), u'C');
    }
    // 15.
    if (de <= 15) {
        const QString tipo =
            c.select(QStringLiteral("select tipo from nfoperacao where codigo=:c"), {{QStringLiteral("c"), cfop}})
                .field(0, QStringLiteral("tipo"))
                .asString();
        // A CFOP whose registered type is neither S nor E passes for both directions.
        if (tipo == QLatin1String("S") && !saida)
            return recusa(15, QStringLiteral("O CFOP usado não é o cfop de Saida de produtos !"), u'C');
        if (tipo == QLatin1String("E") && !entrada)
            return recusa(15, QStringLiteral("O CFOP usado não é o cfop de Entrada de produtos !"), u'C');
    }
    // 16.
    if (de <= 16 && (d.endereco.trimmed().isEmpty() || d.municipio.trimmed().isEmpty() ||
                     d.bairro.trimmed().isEmpty() || d.numero.trimmed().isEmpty()))
        return recusa(16,
                      QStringLiteral("Todos os campos do endereço tem que estarem preenchidos,endereco, bairro,número. "
                                     "Altere o cadastro do Cliente para prosseguir !"),
                      u'C');
    // 17.
    if (de <= 17 && p.cf.texto(QStringLiteral("modeloDocFiscal")).trimmed().isEmpty())
        return recusa(17,
                      QStringLiteral("Nas configurações na Aba faturamento. Escolha o modelo do Doc. Fiscal antes de "
                                     "prosseguir !"),
                      u'C');
    // 18.
    if (de <= 18 && d.modeloPapel.startsWith(QLatin1Char('4')) && d.numeroSelo.trimmed().isEmpty())
        return recusa(18, QStringLiteral("Digite o número do selo fiscal!"), u'C', RecusaGeracao::Selo);
    return {};
}

} // namespace notas
