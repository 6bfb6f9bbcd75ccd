/*
 * Builds and stores the opening parts of SQL statements that callers complete. The product heads
 * are functions because the general discount factor is written into their text at each call, so a
 * head kept from an earlier call keeps the old factor. The constants differ in where they stop:
 * some end after "from" and need a table, some already name their table, and some are bare column
 * lists with no verb at all.
 */
#include "core/SqlHeads.h"

#include "core/DataModules.h"
#include "platform/db/Currency.h"

QString margemLucroSql(const QString& semCusto)
{
    // With custo 8 and precovenda 10 the margin is (10 / 8 - 1) * 100 = 25. The case also keeps
    // the division away from a zero cost. MySQL evaluates the assignments of a single-table update
    // from left to right, so this one has to follow the assignment of precovenda to see the new
    // price. The argument goes into the text as raw SQL, not as a bound value, so it must be an
    // expression such as a number or a column name.
    return QStringLiteral("margemlucro = case when custo <> 0 then least(greatest(((precovenda / custo) - 1) * 100, "
                          "-99999999.99), 99999999.99) else %1 end")
        .arg(semCusto);
}

QString fatorDescontoMaximo()
{
    const DataSet& cf = _dm().ClientDataSetCf;
    // The factor stays at its initial value when the configuration has no row or lacks the column,
    // so the heads can be built before it is loaded.
    Currency fator;
    if (cf.recordCount() > 0 && cf.hasField(QStringLiteral("fatmaiordesvenda")))
        fator = cf.field(0, QStringLiteral("fatmaiordesvenda")).asCurrency();
    // Trailing zeros go first and then the point itself: "12.5000" becomes "12.5" and "10.0000"
    // becomes "10." and then "10". The test for a point ends the loop there; without it "10" would
    // be cut down to "1".
    QString t = fator.toString(4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return t;
}

QString SelectProdutos()
{
    // The product's own descontomaximo decides precominimo when it is above 0, otherwise the
    // general factor does. With precovenda 200, descontomaximo 0 and factor 10 the expression is
    // 200 * (-10/100) + 200 = 180; with factor 0 the minimum equals the price. The text ends in a
    // space after "from", so the table name can be appended directly.
    return QStringLiteral("select *,quantidade-qtdprateleiras as deposito,if(qtdprevenda>0,quantidade-qtdprevenda,"
                          "quantidade) as disponivel,if(descontomaximo>0,precovenda*(-descontomaximo/100)+precovenda,"
                          "precovenda*(-") +
           fatorDescontoMaximo() + QStringLiteral("/100)+precovenda) as precominimo from ");
}

QString SelectProdutosCampos()
{
    // The expressions for disponivel and precominimo have to stay the same as in SelectProdutos,
    // or the same product would show different figures depending on the head used. A screen that
    // reads a further column needs it added here, since this list has no "*".
    return QStringLiteral(
               "select codigo,codigobarras,descricao,marcado,quantidade,precovenda,custo,situacao,qtdprateleiras,"
               "unidade,icms,descontopromocao,descontomaximo,qtdprovisoria,qtdretida,classe,tributacao,"
               "if(qtdprateleiras>0,quantidade-qtdprateleiras,quantidade-qtdprateleiras) as deposito,qtdvencidos,"
               "qtdaentregar,codigofiscal,ativacompdesc,qtdminimadesc,qtdprevenda,if(qtdprevenda>0,"
               "quantidade-qtdprevenda,quantidade) as disponivel,if(descontomaximo>0,precovenda*(-descontomaximo/100)"
               "+precovenda,precovenda*(-") +
           fatorDescontoMaximo() +
           QStringLiteral(
               "/100)+precovenda) as precominimo,"
               "cstipi,aliquotaIPI, precosemfinanciamento,precoatacado, ipi, "
               "embalagem, grade, volumes,tipo,percentualRedBaseCalcICMS,unidembalagem,lote,vencimento,"
               "datafabricacao,"
               "icmsst,percentualRedICMsST,percentualMargVlrAdICMsST,aceitadesconto, pesoliquido, pesobruto, "
               "pcredsn,tributacaopis,pis,tributacaocofins,cofins, modalidadeDetBaseCalcICMS, "
               "modalidadeDetBaseCalcICMSst, cprodanp, codif, cide from ");
}

// These texts are objects at namespace scope, and C++ does not fix the order of initialization
// between source files, so the initializer of a global elsewhere must not read them.
const QString sqlCamposItensVenda = QStringLiteral(
    R"( select inc,nrcontrole,codigo,produto, quantidade,preco,precooriginal,total,descontoperc,ratdesc,custo,documento, vendedor,data,icms,classe,lote,tributacao,aentregar,codigofiscal,descontovalor, codigobarras,ipi,quantidadeanterior,quantidadeatualizada,unidade, embalagem,romaneio,tipo,percentualRedBaseCalcICMS,cfop,icmsst,percentualRedBaseCalcICMSST,mvast,  cstpis,pis,cstcofins,cofins, aliquotaIPI, qUnidIPI, vUnidIPI,cstipi, ratfrete, ratseguro, ratdespesas,cancelado, modalidadeDetBaseCalcICMS, modalidadeDetBaseCalcICMSst, vencimento, datafabricacao from )");
// Sums over sale items. With quantidade 2, embalagem 6, preco 5 and ratdesc 3, a row adds 12 * 5 -
// 3 = 57 to valorVenda; abs makes a negative quantity count as positive there. With total 100, a
// base reduction of 40 and icms 18, totalicms gets 60 * 18 / 100 = 10.80. The tests on icms and
// icmsst and the factor mvast stand outside the sums and take their value from one row of the
// group, so the grouping the caller appends affects the result.
const QString sqlTotaisItensVenda = QStringLiteral(
    R"(select *,sum(quantidade*embalagem),sum(abs( (quantidade*embalagem) )*preco-ratdesc) as valorVenda, sum(abs( (quantidade *embalagem)  )*custo) as Valorcustos,  sum(total-ratdesc) as totalsemencargos, sum(total-ratdesc+rateioencargos) as totalcupom, if(icms>0,sum(round(total-(total*(percentualRedBaseCalcICMS/100)),2)),0) as baseCalculoICMS,  truncate(if(icmsst>0, sum(round(total-(total*(percentualRedBaseCalcICMSST/100)),2)) + (sum(round(total-(total*(percentualRedBaseCalcICMS/100)),2)))*(mvast/100) ,0),2) as baseCalculoICMSST, sum(rateioencargos) as encargos, sum(abs((quantidade*embalagem) )*customedio) as totalcustomedio, sum(ratdesc+descontovalor) as descontos,sum(ratdesc) as descontocupom, sum(round(total*cofins/100,2)) as totalcofins, sum(round(total*pis/100,2)) as totalpis, sum(round(total*despesasacessorias/100,2)) as totaldespesasacessorias, sum(round(  (  total-total*percentualRedBaseCalcICMS/100)*icms/100,2)) as totalicms, truncate( (sum(round(total-(total*(percentualRedBaseCalcICMSST/100)),2))+ (sum(round(total-(total*(percentualRedBaseCalcICMS/100)),2)) ) *(mvast/100))*(icmsst/100) ,2) as totalicmsST  from )");
// The table is already named here, so callers go on with a join, a condition or an order.
const QString sqlListaClientes = QStringLiteral(
    R"(select clientes.codigo,clientes.nome,clientes.apelido,clientes.marcado,clientes.situacao,clientes.observacao,clientes.sexo,clientes.cidade,clientes.telefone,clientes.saldo,clientes.credito,clientes.debito,clientes.codigofilial,clientes.debitoch,clientes.ativo,clientes.creditoav  from clientes )");
// The sums have no alias, so MySQL names each result column after its expression as written, for
// instance "sum(BaseIcms)". Changing the spelling or spacing inside a sum renames the column for
// whoever reads it by name.
const QString sqlTotaisEntradasNF = QStringLiteral(
    R"(select *,sum(BaseIcms),sum(BaseIcmsSubst), sum(icms),sum(basecalculoipi),sum(ipi) ,sum(frete),sum(icmssubst),sum(despesas),sum(valorprodutos),sum(valornota) from moventradas )");
// Holds nothing but sums, so without a group by it returns a single row; when no entry matches,
// that row holds nulls rather than zeros.
const QString sqlSomaEntradasNF = QStringLiteral(
    R"(select sum(valorprodutos),sum(valornota),sum(BaseIcms),sum(BaseIcmsSubst),sum(icms),sum(ipi) ,sum(frete),sum(icmssubst),sum(despesas),sum(descontos),sum(valorseguro) from moventradas )");
const QString sqlTotaisNFSaida = QStringLiteral(
    R"(select *,sum(totalnf) as totNF,sum(basecalculo) as totbasecalcICMS,sum(totalicms) as totICMS,sum(basecalculoICMSST) as totbaseCalcICMSST,sum(totalICMSST) as totICMSST,sum(TotalProduto) as totprodutos,sum(totalfrete) as totfrete,sum(totalseguro) as totseguro,sum(totaldesconto) as totdesconto,sum(basecalculoipi) as totbaseCalcIPI,sum(totalipi) as totIPI,sum(despesasacessorias) as totdespesas from contnfsaida )");
// IPI is rounded for each item before it is added: two items of 10.12 at 5% give 0.51 + 0.51 =
// 1.02, where rounding the sum once would give 1.01.
const QString sqlTotaisItensEntrada = QStringLiteral(
    R"(select entradas.*,sum(entradas.quantidade*entradas.custo) as totallinha,round(if(entradas.icmsentrada>0,sum(bcicms),0) ,2) as baseCalculoICMS,  sum(entradas.valorICMS) as toticms,SUM(ROUND(entradas.totalitem*(entradas.ipi/100),2)) as totipi,sum(entradas.quantidade*entradas.custo)+SUM(ROUND(entradas.totalitem*(entradas.ipi/100),2))+SUM(entradas.totalitem) as Total  from entradas )");
const QString sqlTotais60M = QStringLiteral(
    R"(select *,sum(vendabruta) as TotVendaBruta,sum(vendaliquida) as TotvendaLiquida, sum(TotalICMSdebitado) as TotICMSdebitado,sum(ValorICMS) as TotValorICMS from `60m` )");
const QString sqlTotais60A = QStringLiteral(R"(select *,sum(acumuladoTotalizadorParcial) as TotAliquota  from `60a` )");
// A bare column list with no "select" or "from". When rows are copied between tables with insert
// ... select, values are matched by position, so the same list must stand on both sides;
// reordering just one side would put values in the wrong columns.
const QString sqlCamposVenda = QStringLiteral(
    R"(`codigofilial`,`operador`,`data`,`codigo`,`produto`,`quantidade`,`preco`,`custo`,`precooriginal`,`Descontoperc`,`id`,`descontovalor`,`total`,`vendedor`,`nrcontrole`,`documento`,`grupo`,`subgrupo`,`comissao`,`ratdesc`,`rateioencargos`,`situacao`,`customedio`,`ecfnumero`,`fornecedor`,`fabricante`,`NotaFiscal`,`icms`,`classe`,`secao`,`lote`,`tributacao`,`aentregar`,`quantidadeanterior`,`quantidadeatualizada`,`codigofiscal`,`customedioanterior`,`codigocliente`,`numerodevolucao`,`codigobarras`,`ipi`,`unidade`,`embalagem`,`grade`,`romaneio`,`tipo`,`cofins`,`pis`,`despesasacessorias`,`percentualRedBaseCalcICMS`,`serieNF`,`cfop`,`acrescimototalitem`,`cstpis`,`cstcofins`,`icmsst`,`percentualRedBaseCalcICMSST`,`mvast`,`subserienf`,`modelodocfiscal`,`aliquotaIPI`,`ecffabricacao`,`coo`,`cancelado`,`eaddados`,`ccf`,`pcredsn`,`qUnidIPI`,`vUnidIPI`,`ncm`,`nbm`,`ncmespecie`,`ratfrete`,`ratseguro`,`ratdespesas`,`cstipi`,`origem`,`datafabricacao`,`vencimentoproduto`,`modalidadeDetBaseCalcICMS`,`modalidadeDetBaseCalcICMSst` )");
const QString sqlCamposCaixa = QStringLiteral(
    R"(`horaabertura`,`EnderecoIP`,`documento`,`tipopagamento`,`valor`,`dataexe`,`data`,`CodigoFilial`,`VrJuros`,`jurosch`,`vrdesconto`,`vendedor`,`datapagamento`,`vencimento`,`nome`,`sequencia`,`caixa`,`financeira`,`CrInicial`,`CrFinal`,`banco`,`cheque`,`agencia`,`valorCheque`,`Cartao`,`numeroCartao`,`Nrparcela`,`encargos`,`NomeCheque`,`classe`,`codigocliente`,`operador`,`historico`,`dpfinanceiro`,`custos`,`ocorrencia`,`filialorigem`,`valortarifabloquete`,`cobrador`,`contacorrentecheque`,`jurosfactoring`,`versao`,`valorservicos`,`descontoservicos`,`jurosCA`,`cpfcnpjch` )");
// Stock value per group of products. Held stock counts in the values but not in the quantidade
// sum: with quantidade 10, qtdretida 2 and custo 5, custo gets 60 and custoretidos 10, while
// quantidade gets 10. Each product is cut to two places before the sum, so 5.997 adds 5.99. Since
// tipo, grupo and codigofilial stand beside the sums, the caller's group by decides what one row
// covers.
const QString sqlValorEstoque = QStringLiteral(
    R"(SELECT  `tipo`, `grupo`,  `codigofilial`, SUM(TRUNCATE(((`quantidade` + `qtdretida`) * `custo`),2)) AS `custo`,  SUM(TRUNCATE(((`quantidade` + `qtdretida`) * `customedio`),2)) AS `customedio`,  SUM(TRUNCATE(((`quantidade` + `qtdretida`) * `custofornecedor`),2)) AS `custofornecedor`,  SUM(TRUNCATE(((`quantidade` + `qtdretida`) * `precovenda`),2)) AS `total`,  SUM(TRUNCATE((`qtdretida` * `custo`),2)) AS `custoretidos`,  SUM(TRUNCATE((`qtdvencidos` * `custo`),2)) AS `custovencidos`,  SUM(TRUNCATE(`quantidade`,2)) AS `quantidade`,  SUM(TRUNCATE(((((`quantidade` + `qtdretida`) * `customedio`) * `icms`) / 100),2)) AS `icmsRecuperar`,  SUM(TRUNCATE(((((`quantidade` + `qtdretida`) * `customedio`) * `aliquotaIPI`) / 100),2)) AS `ipiRecuperar`,  SUM(TRUNCATE(((((`quantidade` + `qtdretida`) * `customedio`) * `pis`) / 100),2)) AS `pisRecuperar`,  SUM(TRUNCATE(((((`quantidade` + `qtdretida`) * `customedio`) * `cofins`) / 100),2)) AS `cofinsRecuperar`  FROM )");
