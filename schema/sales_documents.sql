-- Sales documents: the DAVs (documents of a sale made out before the fiscal coupon), one row per DAV.
-- numero is the DAV's number, ncupomfiscal the coupon that finished it, finalizada 'S' once finished.

CREATE TABLE IF NOT EXISTS contdav (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero INT NOT NULL DEFAULT 0,
  ncupomfiscal VARCHAR(6) NOT NULL DEFAULT '',
  Totalbruto DECIMAL(12,2) NOT NULL DEFAULT 0,
  desconto DECIMAL(12,2) NOT NULL DEFAULT 0,
  finalizada CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_contdav_numero (numero),
  KEY ix_contdav_cupom (ncupomfiscal)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The returned items' columns the product history reads, and the index of its searches on the sale
-- items of the open day and of the archive (made like them, so both need it).
ALTER TABLE devolucao
  ADD COLUMN IF NOT EXISTS entrada DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS descontoclasse DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS abatimentofechamento DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS documento INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS classe VARCHAR(4) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS ix_devolucao_historico (codigo, codigofilial, data);
-- The return document (contdevolucao header, devolucao rows): the workstation that created it, the
-- invoice of the return; per row the workstation that typed it (id), how the goods re-enter stock
-- (deposito + prateleiras = quantidade), the customer, the remark and who authorised the finish.
ALTER TABLE contdevolucao
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS documento INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS notafiscal INT NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_contdevolucao_ip (ip, numero);
ALTER TABLE devolucao
  ADD COLUMN IF NOT EXISTS id VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS deposito DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cliente VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao TEXT NULL,
  ADD COLUMN IF NOT EXISTS usuario VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS notafiscal INT NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS ix_devolucao_numero (numero);
ALTER TABLE venda ADD INDEX IF NOT EXISTS ix_venda_historico (codigo, codigofilial, data);
ALTER TABLE vendaarquivo ADD INDEX IF NOT EXISTS ix_venda_historico (codigo, codigofilial, data);


-- The document list's columns of the document header: the bordero and delivery-manifest flags, the
-- delivery's conclusion, the reversal's history text and the fiscal data the list shows.
ALTER TABLE contdocs
  ADD COLUMN IF NOT EXISTS bordero CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS romaneio CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS entregaconcluida CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS dataentregaconcluida DATE NULL,
  ADD COLUMN IF NOT EXISTS operadorentrega VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS historico VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrnotafiscal INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ecfcontadorcupomfiscal VARCHAR(6) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ecffabricacao VARCHAR(20) NOT NULL DEFAULT '';
-- The list searches a branch's period, or one invoice or coupon number over every branch.
ALTER TABLE contdocs
  ADD INDEX IF NOT EXISTS ix_contdocs_filial_data (codigofilial, data, documento),
  ADD INDEX IF NOT EXISTS ix_contdocs_nrnotafiscal (nrnotafiscal),
  ADD INDEX IF NOT EXISTS ix_contdocs_ncupomfiscal (ncupomfiscal);
-- The reversal reads a document's payment lines in the till ledger and in the closed registers.
ALTER TABLE caixa ADD INDEX IF NOT EXISTS ix_caixa_documento (documento);
ALTER TABLE caixaarquivo ADD INDEX IF NOT EXISTS ix_caixaarquivo_documento (documento);
ALTER TABLE vendaarquivo ADD INDEX IF NOT EXISTS ix_vendaarquivo_documento (documento);

-- The items of reversed documents, kept with the shape of the archived sale items (the recorded items'
-- columns), moved here by the reversal.
CREATE TABLE IF NOT EXISTS vendaexclusao LIKE vendaarquivo;
CALL CompletarColunasComo('vendaexclusao', 'venda');
ALTER TABLE vendaexclusao MODIFY COLUMN preco DECIMAL(12,3) NOT NULL DEFAULT 0;

-- Sale lines to be delivered from the deposit: a waiting row per product of a document
-- (quantidadeaentregar above 0 while pending) and a delivery row (negative quantidade) per delivery.
CREATE TABLE IF NOT EXISTS itensaentregar (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  documento INT NOT NULL DEFAULT 0,
  cliente VARCHAR(50) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  unidade VARCHAR(3) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  quantidadeaentregar DECIMAL(12,2) NOT NULL DEFAULT 0,
  custo DECIMAL(14,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  enderecoentrega VARCHAR(150) NOT NULL DEFAULT '',
  nrcontrole INT NOT NULL DEFAULT 0,
  dataentrega DATE NULL,
  hora TIME NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  entregue CHAR(1) NOT NULL DEFAULT '',
  KEY ix_itensaentregar_documento (documento),
  KEY ix_itensaentregar_filial_data (codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

DELIMITER $$

-- Reverses the recorded document pDocumento of branch pFilial from workstation pIp: the goods go back to
-- the branch's stock, the instalments, cheques and card receivables of the document go, the till gets
-- the document's payment lines negated under a reversal header (a contdocs row of negative amounts whose
-- number is its own row key), and the customer's debt loses what the sale added to it. One transaction
-- (its own when called outside one, the caller's otherwise): a failure leaves nothing written.
-- The document is claimed by marking it reversed only when it is not: of two workstations reversing it
-- at once one wins, the other gets "Documento já foi estornado e não existem processos pendentes !".
-- A document already marked reversed that still has a processo row (left by an interrupted reversal of
-- an older version) is completed: each step runs only when its result is not there yet, so goods,
-- receivables and payment lines are never handled twice. pReservado1/2 carry nothing.
CREATE OR REPLACE PROCEDURE ExcluirDocumento(IN pIp VARCHAR(15), IN pDocumento VARCHAR(20), IN pFilial VARCHAR(5),
                                             IN pOperador VARCHAR(10), IN pReservado1 VARCHAR(20),
                                             IN pReservado2 VARCHAR(20), IN pObservacao VARCHAR(250),
                                             IN pOperadorLiberacao VARCHAR(10))
BEGIN
  DECLARE vDoc INT DEFAULT 0;
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vAchou INT DEFAULT 0;
  DECLARE vCompletar INT DEFAULT 0;
  DECLARE vEstorno INT DEFAULT 0;
  DECLARE vCliente INT DEFAULT 0;
  DECLARE vOperador VARCHAR(10) DEFAULT '';
  DECLARE vDp VARCHAR(15) DEFAULT '';
  DECLARE vCartao VARCHAR(20) DEFAULT '0';
  DECLARE vTotal DECIMAL(15,4) DEFAULT 0;
  DECLARE vMatriz INT DEFAULT 0;
  DECLARE vLinhasDoc INT DEFAULT 0;
  DECLARE vLinhasEstorno INT DEFAULT 0;
  DECLARE vValorCR DECIMAL(15,4) DEFAULT 0;
  DECLARE vValorCH DECIMAL(15,4) DEFAULT 0;
  DECLARE vServicos INT DEFAULT 0;

  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  SET vDoc = CAST(pDocumento AS SIGNED);
  SET vMatriz = IF(pFilial = '00001', 1, 0);
  IF @@in_transaction = 0 THEN
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SET vProprio = 1;
  END IF;

  -- The claim: only one reversal marks the document.
  UPDATE contdocs
     SET estornado = 'S', observacao = LEFT(CONCAT(observacao, pObservacao), 250)
   WHERE documento = vDoc AND codigofilial = pFilial AND totalbruto >= 0 AND estornado <> 'S';
  IF ROW_COUNT() = 0 THEN
    -- Already reversed: only an interrupted reversal (a progress row left) is taken up again.
    IF NOT EXISTS (SELECT 1 FROM processo WHERE documento = vDoc) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Documento já foi estornado e não existem processos pendentes !';
    END IF;
    SET vCompletar = 1;
  END IF;

  SELECT 1, codigocliente, operador, dpfinanceiro, IFNULL(NULLIF(TRIM(cartaofidelidade), ''), '0'), total
    INTO vAchou, vCliente, vOperador, vDp, vCartao, vTotal
    FROM contdocs
   WHERE documento = vDoc AND codigofilial = pFilial AND totalbruto >= 0
   ORDER BY inc LIMIT 1 FOR UPDATE;
  IF vAchou = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Documento não encontrado !';
  END IF;

  -- 1. Loyalty card: what the sale added to the card's customer (done with the claim; an interrupted
  -- reversal had done it before marking the document).
  IF vCompletar = 0 AND vCartao <> '0' THEN
    UPDATE clientes SET valorcartaofidelidade = valorcartaofidelidade - vTotal
     WHERE Codigo = CAST(vCartao AS SIGNED);
  END IF;

  -- 3. The reversal header: found again when an interrupted reversal wrote it, else written now; its
  -- number is the key the server gave this very insert.
  SELECT IFNULL(MAX(documento), 0) INTO vEstorno FROM contdocs
   WHERE historico = CONCAT('Venda est', vDoc) AND totalbruto <= 0 AND estornado = 'S' AND codigofilial = pFilial;
  IF vEstorno = 0 THEN
    INSERT INTO contdocs (ip, id, codigofilial, data, dataexe, hora, totalbruto, desconto, vrjuros, encargos, total,
                          custos, devolucaovenda, devolucaorecebimento, valorservicos, descontoservicos, nome,
                          codigocliente, NrParcelas, vendedor, classe, operador, observacao, historico, dpfinanceiro,
                          tipopagamento, estornado, modeloDOCFiscal, concluido)
    SELECT pIp, pIp, pFilial, CURRENT_DATE, CURRENT_DATE, CURRENT_TIME, -totalbruto, -desconto, -vrjuros, -encargos,
           -total, -custos, -devolucaovenda, -devolucaorecebimento, -valorservicos, -descontoservicos, nome,
           codigocliente, '', '', '', operador, LEFT(pObservacao, 250), CONCAT('Venda est', vDoc), dpfinanceiro,
           tipopagamento, 'S', '02', 'N'
      FROM contdocs
     WHERE documento = vDoc AND codigofilial = pFilial AND totalbruto >= 0
     ORDER BY inc LIMIT 1;
    SET vEstorno = LAST_INSERT_ID();
    UPDATE contdocs SET documento = vEstorno WHERE inc = vEstorno;
  END IF;

  -- 4. The goods of a sale or service sale, while its items are still in the day's items: back into the
  -- branch's stock by one relative update per product (the summed quantity), the product rows locked
  -- in code order as the recording locks them; the deposit deliveries still pending go; the grades get
  -- their quantities back; the items move to vendaexclusao.
  IF vDp IN ('Venda', 'Servicos') AND EXISTS (SELECT 1 FROM venda WHERE documento = vDoc) THEN
    IF vMatriz = 1 THEN
      UPDATE (SELECT codigo, SUM(quantidade * embalagem) AS qtd FROM venda
               WHERE documento = vDoc AND nrcontrole <> 0 AND cancelado = 'N'
               GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
        STRAIGHT_JOIN produtos p ON p.codigo = s.codigo AND p.codigofilial = pFilial
         SET p.quantidade = p.quantidade + s.qtd, p.qtdprateleiras = p.qtdprateleiras + s.qtd;
      UPDATE (SELECT codigo, SUM(quantidadeaentregar) AS qtd FROM itensaentregar
               WHERE documento = vDoc AND quantidadeaentregar > 0
               GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
        STRAIGHT_JOIN produtos p ON p.codigo = s.codigo AND p.codigofilial = pFilial
         SET p.qtdaentregar = p.qtdaentregar - s.qtd;
    ELSE
      UPDATE (SELECT codigo, SUM(quantidade * embalagem) AS qtd FROM venda
               WHERE documento = vDoc AND nrcontrole <> 0 AND cancelado = 'N'
               GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
        STRAIGHT_JOIN produtosfilial p ON p.codigo = s.codigo AND p.codigofilial = pFilial
         SET p.quantidade = p.quantidade + s.qtd, p.qtdprateleiras = p.qtdprateleiras + s.qtd;
      UPDATE (SELECT codigo, SUM(quantidadeaentregar) AS qtd FROM itensaentregar
               WHERE documento = vDoc AND quantidadeaentregar > 0
               GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s
        STRAIGHT_JOIN produtosfilial p ON p.codigo = s.codigo AND p.codigofilial = pFilial
         SET p.qtdaentregar = p.qtdaentregar - s.qtd;
    END IF;
    DELETE FROM itensaentregar WHERE documento = vDoc;
    UPDATE produtosgrade g
      JOIN (SELECT codigo, grade, SUM(quantidade) AS qtd FROM venda
             WHERE documento = vDoc AND nrcontrole <> 0 AND cancelado = 'N' AND grade <> '' AND grade <> 'Nenhuma'
             GROUP BY codigo, grade) s
        ON s.codigo = g.codigo AND s.grade = g.grade
       SET g.quantidade = g.quantidade + s.qtd
     WHERE g.codigofilial = pFilial;
    INSERT INTO vendaexclusao (`codigofilial`,`operador`,`data`,`codigo`,`produto`,`quantidade`,`preco`,`custo`,`precooriginal`,`Descontoperc`,`id`,`descontovalor`,`total`,`vendedor`,`nrcontrole`,`documento`,`grupo`,`subgrupo`,`comissao`,`ratdesc`,`rateioencargos`,`situacao`,`customedio`,`ecfnumero`,`fornecedor`,`fabricante`,`NotaFiscal`,`icms`,`classe`,`secao`,`lote`,`tributacao`,`aentregar`,`quantidadeanterior`,`quantidadeatualizada`,`codigofiscal`,`customedioanterior`,`codigocliente`,`numerodevolucao`,`codigobarras`,`ipi`,`unidade`,`embalagem`,`grade`,`romaneio`,`tipo`,`cofins`,`pis`,`despesasacessorias`,`percentualRedBaseCalcICMS`,`serieNF`,`cfop`,`acrescimototalitem`,`cstpis`,`cstcofins`,`icmsst`,`percentualRedBaseCalcICMSST`,`mvast`,`subserienf`,`modelodocfiscal`,`aliquotaIPI`,`ecffabricacao`,`coo`,`cancelado`,`eaddados`,`ccf`,`pcredsn`,`qUnidIPI`,`vUnidIPI`,`ncm`,`nbm`,`ncmespecie`,`ratfrete`,`ratseguro`,`ratdespesas`,`cstipi`,`origem`,`datafabricacao`,`vencimentoproduto`,`modalidadeDetBaseCalcICMS`,`modalidadeDetBaseCalcICMSst`)
    SELECT `codigofilial`,`operador`,`data`,`codigo`,`produto`,`quantidade`,`preco`,`custo`,`precooriginal`,`Descontoperc`,`id`,`descontovalor`,`total`,`vendedor`,`nrcontrole`,`documento`,`grupo`,`subgrupo`,`comissao`,`ratdesc`,`rateioencargos`,`situacao`,`customedio`,`ecfnumero`,`fornecedor`,`fabricante`,`NotaFiscal`,`icms`,`classe`,`secao`,`lote`,`tributacao`,`aentregar`,`quantidadeanterior`,`quantidadeatualizada`,`codigofiscal`,`customedioanterior`,`codigocliente`,`numerodevolucao`,`codigobarras`,`ipi`,`unidade`,`embalagem`,`grade`,`romaneio`,`tipo`,`cofins`,`pis`,`despesasacessorias`,`percentualRedBaseCalcICMS`,`serieNF`,`cfop`,`acrescimototalitem`,`cstpis`,`cstcofins`,`icmsst`,`percentualRedBaseCalcICMSST`,`mvast`,`subserienf`,`modelodocfiscal`,`aliquotaIPI`,`ecffabricacao`,`coo`,`cancelado`,`eaddados`,`ccf`,`pcredsn`,`qUnidIPI`,`vUnidIPI`,`ncm`,`nbm`,`ncmespecie`,`ratfrete`,`ratseguro`,`ratdespesas`,`cstipi`,`origem`,`datafabricacao`,`vencimentoproduto`,`modalidadeDetBaseCalcICMS`,`modalidadeDetBaseCalcICMSst` FROM venda WHERE documento = vDoc ORDER BY inc;
    DELETE FROM venda WHERE documento = vDoc;
  END IF;

  -- 5. The money, once: the document's payment lines negated under the reversal header, written straight
  -- into the till ledger (the workstation's work payment lines are emptied, as before); the customer's
  -- debt loses the store credit and cheques the sale added.
  DELETE FROM caixas WHERE EnderecoIP = pIp;
  SELECT COUNT(*), IFNULL(SUM(IF(tipopagamento = 'CR', valor, 0)), 0), IFNULL(SUM(IF(tipopagamento = 'CH', valor, 0)), 0)
    INTO vLinhasDoc, vValorCR, vValorCH
    FROM caixa WHERE documento = vDoc AND valor <> 0;
  SELECT COUNT(*) INTO vLinhasEstorno FROM caixa WHERE documento = vEstorno;
  IF vLinhasEstorno = 0 AND vLinhasDoc > 0 THEN
    INSERT INTO caixa (`horaabertura`,`EnderecoIP`,`documento`,`tipopagamento`,`valor`,`dataexe`,`data`,`CodigoFilial`,`VrJuros`,`jurosch`,`vrdesconto`,`vendedor`,`datapagamento`,`vencimento`,`nome`,`sequencia`,`caixa`,`financeira`,`CrInicial`,`CrFinal`,`banco`,`cheque`,`agencia`,`valorCheque`,`Cartao`,`numeroCartao`,`Nrparcela`,`encargos`,`NomeCheque`,`classe`,`codigocliente`,`operador`,`historico`,`dpfinanceiro`,`custos`,`ocorrencia`,`filialorigem`,`valortarifabloquete`,`cobrador`,`contacorrentecheque`,`jurosfactoring`,`versao`,`valorservicos`,`descontoservicos`,`jurosCA`,`cpfcnpjch`)
    SELECT c.`horaabertura`, pIp, vEstorno, c.`tipopagamento`, -c.`valor`, CURRENT_DATE, CURRENT_DATE, pFilial, -c.`VrJuros`, c.`jurosch`, -c.`vrdesconto`, c.`vendedor`, c.`datapagamento`, c.`vencimento`, c.`nome`, c.`sequencia`, c.`caixa`, c.`financeira`, c.`CrInicial`, c.`CrFinal`, '', 0, '', 0, '', '0', c.`Nrparcela`, -c.`encargos`, '', c.`classe`, vCliente, vOperador, c.`historico`, vDp, -c.`custos`, c.`ocorrencia`, c.`filialorigem`, c.`valortarifabloquete`, c.`cobrador`, c.`contacorrentecheque`, c.`jurosfactoring`, c.`versao`, c.`valorservicos`, c.`descontoservicos`, c.`jurosCA`, c.`cpfcnpjch`
      FROM caixa c WHERE c.documento = vDoc AND c.valor <> 0 ORDER BY c.id;
    IF vCliente <> 0 AND (vValorCR <> 0 OR vValorCH <> 0) THEN
      UPDATE clientes SET debito = debito - vValorCR, debitoch = debitoch - vValorCH WHERE Codigo = vCliente;
    END IF;
    INSERT INTO auditoria (codigofilial, usuario, usuariosolicitante, hora, data, tabela, acao, documento, local)
    VALUES (pFilial, pOperador, pOperadorLiberacao, CURRENT_TIME, CURRENT_DATE, 'Venda', 'Estorno', vDoc,
            CONCAT('Estorno doc. ', vEstorno));
  END IF;
  DELETE FROM crmovclientes WHERE documento = vDoc AND vDoc <> 0;
  DELETE FROM cheques WHERE documento = vDoc;
  DELETE FROM movcartoes WHERE documento = vDoc;

  -- 6. Verification: no instalment of the document left, and the till holds the reversal's lines.
  SELECT COUNT(*) INTO vLinhasEstorno FROM caixa WHERE documento = vEstorno;
  IF EXISTS (SELECT 1 FROM crmovclientes WHERE documento = vDoc) OR (vLinhasDoc > 0 AND vLinhasEstorno = 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falha na verificação do estorno: nada foi gravado.';
  END IF;
  UPDATE contdocs SET concluido = 'S' WHERE documento = vEstorno;
  DELETE FROM processo WHERE documento = vDoc;

  -- A service sale's service order is reopened, where service orders exist.
  IF vDp = 'Servicos' THEN
    SELECT COUNT(*) INTO vServicos FROM information_schema.TABLES
     WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'servicomaster';
    IF vServicos > 0 THEN
      SET @tolv_sql_os = 'UPDATE servicomaster SET situacao = ''0'', fechadopor = '''', documento = 0 WHERE documento = ?';
      SET @tolv_doc_os = vDoc;
      PREPARE tolv_os FROM @tolv_sql_os;
      EXECUTE tolv_os USING @tolv_doc_os;
      DEALLOCATE PREPARE tolv_os;
    END IF;
  END IF;

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
  SELECT vEstorno AS estorno;
END$$
DELIMITER ;

-- One item of the counter sale: its work row in vendas, the workstation's next item number moved past
-- it (never down), and with p_reservar 'S' the pre-sale reservation of the product raised by
-- quantity x package units, by a relative update of the branch's table (p_tabela: 'produtosfilial' or
-- the head office's 'produtos'). One transaction (its own when called outside one, the caller's
-- otherwise): a failure leaves nothing written.
DELIMITER $$
CREATE OR REPLACE PROCEDURE RegistrarItemBalcao(
  IN p_id VARCHAR(100), IN p_filial VARCHAR(100), IN p_operador VARCHAR(100), IN p_codigo VARCHAR(100),
  IN p_produto VARCHAR(200), IN p_quantidade DECIMAL(20,5), IN p_preco DECIMAL(20,5), IN p_custo DECIMAL(20,5),
  IN p_total DECIMAL(20,4), IN p_vendedor VARCHAR(100), IN p_nrcontrole INT, IN p_descontoperc DECIMAL(20,4),
  IN p_classe VARCHAR(100), IN p_descontovalor DECIMAL(20,4), IN p_codigofiscal VARCHAR(100),
  IN p_codigobarras VARCHAR(100), IN p_unidade VARCHAR(100), IN p_embalagem INT, IN p_grade VARCHAR(100),
  IN p_icms INT, IN p_reducao DECIMAL(20,4), IN p_tributacao VARCHAR(100), IN p_icmsst INT,
  IN p_reducaost DECIMAL(20,4), IN p_mvast DECIMAL(20,4), IN p_lote VARCHAR(100), IN p_cupomaberto CHAR(1),
  IN p_reservar CHAR(1), IN p_tabela VARCHAR(20))
BEGIN
  DECLARE v_propria INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_propria = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF @@in_transaction = 0 THEN
    SET v_propria = 1;
    START TRANSACTION;
  END IF;

  INSERT INTO vendas (codigofilial, operador, data, codigo, produto, quantidade, preco, custo, id, total, vendedor,
                      nrcontrole, descontoperc, precooriginal, classe, descontovalor, codigofiscal, codigobarras,
                      unidade, embalagem, grade, icms, percentualRedBaseCalcICMS, tributacao, codigocliente, icmsst,
                      percentualRedBaseCalcICMSST, mvast, lote)
  VALUES (p_filial, p_operador, current_date, p_codigo, p_produto, p_quantidade, p_preco, p_custo, p_id, p_total,
          p_vendedor, p_nrcontrole, p_descontoperc, p_preco, p_classe, p_descontovalor, p_codigofiscal,
          p_codigobarras, p_unidade, p_embalagem, p_grade, p_icms, p_reducao, p_tributacao, 0, p_icmsst,
          p_reducaost, p_mvast, p_lote);
  INSERT INTO vendascupom (id, cupomaberto, proximoitem, chavevenda) VALUES (p_id, p_cupomaberto, p_nrcontrole + 1, UUID())
    ON DUPLICATE KEY UPDATE proximoitem = GREATEST(proximoitem, p_nrcontrole + 1),
                            cupomaberto = IF(p_cupomaberto = 'S', 'S', cupomaberto),
                            chavevenda = COALESCE(chavevenda, VALUES(chavevenda));
  IF p_reservar = 'S' THEN
    IF p_tabela = 'produtosfilial' THEN
      UPDATE produtosfilial SET qtdprevenda = qtdprevenda + p_quantidade * p_embalagem
       WHERE codigofilial = p_filial AND codigo = p_codigo;
    ELSE
      UPDATE produtos SET qtdprevenda = qtdprevenda + p_quantidade * p_embalagem
       WHERE codigofilial = p_filial AND codigo = p_codigo;
    END IF;
  END IF;

  IF v_propria = 1 THEN
    COMMIT;
  END IF;
END$$
DELIMITER ;

-- A pre-sale brought to the cash desk is held by one workstation at a time (estacaocaixa), claimed by a
-- conditional update; the DAVs are brought the same way from their own tables.
ALTER TABLE contprevendas
  ADD COLUMN IF NOT EXISTS estacaocaixa VARCHAR(15) NOT NULL DEFAULT '';
ALTER TABLE contdav
  ADD COLUMN IF NOT EXISTS codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS cliente VARCHAR(50) NULL,
  ADD COLUMN IF NOT EXISTS observacao VARCHAR(250) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS devolucao VARCHAR(10) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS cartaofidelidade VARCHAR(20) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS responsavelreceber VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS enderecoentrega VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numeroentrega VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairroentrega VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cepentrega VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidadeentrega VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS horaentrega TIME NULL,
  ADD COLUMN IF NOT EXISTS dataentrega DATE NULL,
  ADD COLUMN IF NOT EXISTS datafinalizacao DATE NULL,
  ADD COLUMN IF NOT EXISTS estacaocaixa VARCHAR(15) NOT NULL DEFAULT '';
CREATE TABLE IF NOT EXISTS vendadav LIKE vendas;
CREATE TABLE IF NOT EXISTS caixadav LIKE caixas;

-- The open pre-sales list: a pre-sale's mark, status and DAV number, and the columns its DAV copies;
-- the DAV header takes the pre-sale's columns.
ALTER TABLE contprevendas
  ADD COLUMN IF NOT EXISTS numeroDAVFilial INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS status VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS classe VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS encargos DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS origem VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ecfCPFCNPJconsumidor VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numeroECF VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ecfcontadorcupomfiscal VARCHAR(6) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS osnrfabricacao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marca VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS modelo VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ano VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS placa VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS renavam VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS EADRegistroDAV VARCHAR(40) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS ix_contprevendas_lista (codigofilial, data);
ALTER TABLE contdav
  ADD COLUMN IF NOT EXISTS enderecoip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numeroDAVFilial INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS operador VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS valor DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS origem VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estadoentrega VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cancelada CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS codigocliente INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ecfCPFCNPJconsumidor VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numeroECF VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ecfcontadorcupomfiscal VARCHAR(6) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS classe VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS encargos DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS osnrfabricacao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marca VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS modelo VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ano VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS placa VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS renavam VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS EADRegistroDAV VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS status VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT 'N';
ALTER TABLE vendadav ADD INDEX IF NOT EXISTS ix_vendadav_documento (documento);
ALTER TABLE caixadav ADD INDEX IF NOT EXISTS ix_caixadav_documento (documento);

-- FinalizarDAV: the workstation's work rows become the lines of the DAV just inserted (documento = the
-- DAV's number) and leave the work tables. The column lists come from the server's catalogue: every
-- column the DAV tables share with the work tables but their own key.
DELIMITER $$
CREATE OR REPLACE PROCEDURE FinalizarDAV(IN pDav INT, IN pFilial VARCHAR(5), IN pIp VARCHAR(15))
BEGIN
  DECLARE vItens TEXT;
  DECLARE vPagamentos TEXT;
  SELECT GROUP_CONCAT(CONCAT('`', m.COLUMN_NAME, '`') ORDER BY m.ORDINAL_POSITION) INTO vItens
    FROM information_schema.COLUMNS m
   WHERE m.TABLE_SCHEMA = DATABASE() AND m.TABLE_NAME = 'vendas' AND m.EXTRA NOT LIKE '%auto_increment%'
     AND EXISTS (SELECT 1 FROM information_schema.COLUMNS t WHERE t.TABLE_SCHEMA = DATABASE()
                    AND t.TABLE_NAME = 'vendadav' AND t.COLUMN_NAME = m.COLUMN_NAME);
  SELECT GROUP_CONCAT(CONCAT('`', m.COLUMN_NAME, '`') ORDER BY m.ORDINAL_POSITION) INTO vPagamentos
    FROM information_schema.COLUMNS m
   WHERE m.TABLE_SCHEMA = DATABASE() AND m.TABLE_NAME = 'caixas' AND m.EXTRA NOT LIKE '%auto_increment%'
     AND EXISTS (SELECT 1 FROM information_schema.COLUMNS t WHERE t.TABLE_SCHEMA = DATABASE()
                    AND t.TABLE_NAME = 'caixadav' AND t.COLUMN_NAME = m.COLUMN_NAME);
  UPDATE vendas SET documento = pDav, codigofilial = IF(codigofilial = '', pFilial, codigofilial) WHERE id = pIp;
  UPDATE caixas SET documento = pDav, CodigoFilial = IF(CodigoFilial = '', pFilial, CodigoFilial) WHERE EnderecoIP = pIp;
  -- The workstation key is bound, never put into the statement's text.
  SET @davIp = pIp;
  SET @davSql = CONCAT('INSERT INTO vendadav (', vItens, ') SELECT ', vItens, ' FROM vendas WHERE id = ?');
  PREPARE stDav FROM @davSql;
  EXECUTE stDav USING @davIp;
  DEALLOCATE PREPARE stDav;
  SET @davSql = CONCAT('INSERT INTO caixadav (', vPagamentos, ') SELECT ', vPagamentos,
                       ' FROM caixas WHERE EnderecoIP = ?');
  PREPARE stDav FROM @davSql;
  EXECUTE stDav USING @davIp;
  DEALLOCATE PREPARE stDav;
  DELETE FROM vendas WHERE id = pIp;
  DELETE FROM caixas WHERE EnderecoIP = pIp;
END$$

-- fSaldoCliente: the customer's credit balance counting the store-credit lines ("CR") of a pre-sale or
-- DAV; below 0 when it is not enough. The table argument names where the pre-sale's lines are, from a
-- fixed list: the pre-sale's (vendaprevenda, caixaprevenda), the DAV's (vendadav, caixadav) or the
-- workstation's work lines (vendas, caixas, keyed by pIp). No table (empty or NULL): the customer's
-- credit left alone (credito + creditoprovisorio - debito), as the credit postings test it.
CREATE OR REPLACE FUNCTION fSaldoCliente(pNumero INT, pCliente INT, pIp VARCHAR(15), pTabela VARCHAR(20))
RETURNS DECIMAL(15,2)
READS SQL DATA
BEGIN
  DECLARE vSaldo DECIMAL(15,4) DEFAULT 0;
  DECLARE vLinhas DECIMAL(15,4) DEFAULT 0;
  SELECT IFNULL(MAX(credito + creditoprovisorio - debito), 0) INTO vSaldo FROM clientes WHERE codigo = pCliente;
  IF pTabela IS NULL OR TRIM(pTabela) = '' THEN
    SET vLinhas = 0;
  ELSEIF LOWER(pTabela) IN ('vendaprevenda', 'caixaprevenda') THEN
    SELECT IFNULL(SUM(valor), 0) INTO vLinhas FROM caixaprevenda WHERE documento = pNumero AND tipopagamento = 'CR';
  ELSEIF LOWER(pTabela) IN ('vendadav', 'caixadav') THEN
    SELECT IFNULL(SUM(valor), 0) INTO vLinhas FROM caixadav WHERE documento = pNumero AND tipopagamento = 'CR';
  ELSEIF LOWER(pTabela) IN ('vendas', 'caixas') THEN
    SELECT IFNULL(SUM(valor), 0) INTO vLinhas FROM caixas WHERE EnderecoIP = pIp AND tipopagamento = 'CR';
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fSaldoCliente: tabela desconhecida';
  END IF;
  RETURN vSaldo - vLinhas;
END$$
DELIMITER ;

-- Tender proposals: a priced list of products offered to a customer (often a public body), with a
-- header and a footer text. numero is the row's own key, shown padded to five digits; encerrada 'S'
-- once closed. They create no sale and reserve no stock.
CREATE TABLE IF NOT EXISTS contlicitacao (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATE NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  encerrada CHAR(1) NOT NULL DEFAULT 'N',
  codigocliente INT NOT NULL DEFAULT 0,
  cliente VARCHAR(50) NOT NULL DEFAULT '',
  cabecalho TEXT NULL,
  rodape TEXT NULL,
  KEY ix_contlicitacao_filial (codigofilial, encerrada)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS produtoslicitacao (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  numero INT NOT NULL DEFAULT 0,
  item VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  produto VARCHAR(50) NOT NULL DEFAULT '',
  fabricante VARCHAR(30) NOT NULL DEFAULT '',
  quantidade DECIMAL(10,2) NOT NULL DEFAULT 0,
  precovenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_produtoslicitacao_numero (numero, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Carriers and their vehicles. The invoice's transport page and the delivery manifest offer the carriers by trade
-- name and the vehicles of the chosen carrier; the NF-e catalogue export reads the carriers whole. Text columns keep
-- digits only for the tax numbers, phones and postcode.
CREATE TABLE IF NOT EXISTS transportadoras (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  razaosocial VARCHAR(40) NOT NULL DEFAULT '',
  fantasia VARCHAR(30) NOT NULL DEFAULT '',
  endereco VARCHAR(50) NOT NULL DEFAULT '',
  numero VARCHAR(10) NOT NULL DEFAULT '',
  bairro VARCHAR(20) NOT NULL DEFAULT '',
  cidade VARCHAR(30) NOT NULL DEFAULT '',
  cep VARCHAR(10) NOT NULL DEFAULT '',
  estado VARCHAR(2) NOT NULL DEFAULT '',
  inscricao VARCHAR(20) NOT NULL DEFAULT '',
  cnpj VARCHAR(18) NOT NULL DEFAULT '',
  cpf VARCHAR(14) NOT NULL DEFAULT '',
  telefone VARCHAR(15) NOT NULL DEFAULT '',
  fax VARCHAR(15) NOT NULL DEFAULT '',
  email VARCHAR(150) NOT NULL DEFAULT '',
  site VARCHAR(100) NOT NULL DEFAULT '',
  obs TEXT NULL,
  KEY ix_transportadoras_fantasia (fantasia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS veiculos (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  idtransportadora INT NOT NULL DEFAULT 0,
  veiculo VARCHAR(20) NOT NULL DEFAULT '',
  placa VARCHAR(8) NOT NULL DEFAULT '',
  motorista VARCHAR(30) NOT NULL DEFAULT '',
  capacidadekg DECIMAL(12,2) NOT NULL DEFAULT 0,
  capacidadem3 DECIMAL(12,2) NOT NULL DEFAULT 0,
  combustivel VARCHAR(10) NOT NULL DEFAULT '',
  consumokm INT NOT NULL DEFAULT 0,
  ANTT VARCHAR(25) NOT NULL DEFAULT '',
  marca VARCHAR(20) NOT NULL DEFAULT '',
  estadoplaca VARCHAR(2) NOT NULL DEFAULT '',
  KEY ix_veiculos_transportadora (idtransportadora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The fuel is one of the listed kinds or a typed text of up to 15 characters.
ALTER TABLE veiculos MODIFY COLUMN combustivel VARCHAR(15) NOT NULL DEFAULT '';

-- Delivery manifests: the header (its auto-increment key is the number typed everywhere) and one row per
-- document on a manifest. A document stands on one manifest at most (the unique key), so two
-- workstations adding it at once put it on one only.
CREATE TABLE IF NOT EXISTS contromaneio (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  finalizado CHAR(1) NOT NULL DEFAULT 'N',
  dataencerramento DATE NULL,
  operadorencerramento VARCHAR(10) NOT NULL DEFAULT '',
  transportadora VARCHAR(40) NOT NULL DEFAULT '',
  veiculo VARCHAR(20) NOT NULL DEFAULT '',
  placa VARCHAR(8) NOT NULL DEFAULT '',
  distanciakm DECIMAL(10,2) NOT NULL DEFAULT 0,
  observacao TEXT NULL,
  pesobruto DECIMAL(12,2) NOT NULL DEFAULT 0,
  pesoliquido DECIMAL(12,2) NOT NULL DEFAULT 0,
  m3 DECIMAL(12,2) NOT NULL DEFAULT 0,
  KEY ix_contromaneio_ip (ip, inc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS romaneio (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numeroromaneio INT NOT NULL DEFAULT 0,
  documento INT NOT NULL DEFAULT 0,
  datadocumento DATE NULL,
  data DATE NULL,
  ordem INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  cliente VARCHAR(50) NOT NULL DEFAULT '',
  responsavelreceber VARCHAR(60) NOT NULL DEFAULT '',
  qtditens INT NOT NULL DEFAULT 0,
  endereco VARCHAR(60) NOT NULL DEFAULT '',
  numero VARCHAR(10) NOT NULL DEFAULT '',
  bairro VARCHAR(20) NOT NULL DEFAULT '',
  cep VARCHAR(10) NOT NULL DEFAULT '',
  cidade VARCHAR(30) NOT NULL DEFAULT '',
  estado VARCHAR(2) NOT NULL DEFAULT '',
  observacao TEXT NULL,
  UNIQUE KEY ux_romaneio_documento (documento),
  KEY ix_romaneio_numero (numeroromaneio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
