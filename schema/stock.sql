-- Stock control: the adjustment trail and documents, the stock counts, the retained goods
-- (consignment, technical assistance, damaged) and the companies that receive them.

-- One line per stock correction of a product at a branch: the items of an adjustment document
-- (numero > 0) and the trail rows of other operations (numero 0): the product register's stock panel,
-- the zeroing of a stock count, the raw-material correction. origem tells the trail rows apart; rows
-- that do not write it are the product register's ("produtos").
CREATE TABLE IF NOT EXISTS acerto (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  qtdanterior DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdnova DECIMAL(12,2) NOT NULL DEFAULT 0,
  diferenca DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  hora TIME NULL,
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  observacao TEXT NULL,
  numero INT NOT NULL DEFAULT 0,
  origem VARCHAR(15) NOT NULL DEFAULT 'produtos',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  notafiscal INT NOT NULL DEFAULT 0,
  KEY acerto_produto (codigofilial, codigo, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Databases made before the adjustment documents: the row key is id, the invoice number a number
-- (the register's rows of then get "produtos" as origin), the origin "produtos" unless written; the
-- columns of the adjustment items.
ALTER TABLE acerto CHANGE COLUMN IF EXISTS inc id INT NOT NULL AUTO_INCREMENT;
DELIMITER $$
CREATE OR REPLACE PROCEDURE AcertoNotaFiscalNumerica()
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = DATABASE()
             AND table_name = 'acerto' AND column_name = 'notafiscal' AND data_type <> 'int') THEN
    UPDATE acerto SET notafiscal = '0' WHERE notafiscal NOT REGEXP '^[0-9]+$';
    UPDATE acerto SET origem = 'produtos' WHERE origem = '';
  END IF;
END$$
DELIMITER ;
CALL AcertoNotaFiscalNumerica();
ALTER TABLE acerto
  MODIFY COLUMN notafiscal INT NOT NULL DEFAULT 0,
  MODIFY COLUMN origem VARCHAR(15) NOT NULL DEFAULT 'produtos',
  ADD COLUMN IF NOT EXISTS qtdprateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtddeposito DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS grade VARCHAR(20) NOT NULL DEFAULT 'nenhuma',
  ADD COLUMN IF NOT EXISTS custo DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customedio DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS precovenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS acerto_numero (numero),
  ADD KEY IF NOT EXISTS acerto_data (data, origem);

-- Stock adjustment documents: the header; the items are acerto rows carrying its numero.
CREATE TABLE IF NOT EXISTS contacerto (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  dataencerramento DATE NULL,
  operadorencerramento VARCHAR(10) NOT NULL DEFAULT '',
  nfe VARCHAR(10) NOT NULL DEFAULT '',
  cfop VARCHAR(5) NOT NULL DEFAULT '',
  KEY contacerto_aberto (codigofilial, encerrado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Shelf replenishment documents: the header, numbered by the server; encerrada "N" while open. The
-- items carry the header's number and branch; closing moves their quantities (negative = back to the
-- deposit) into the shelf part of the branch's stock.
CREATE TABLE IF NOT EXISTS contreposicao (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATE NULL,
  encerrada CHAR(1) NOT NULL DEFAULT 'N',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  KEY contreposicao_filial (codigofilial, encerrada)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS reposicao (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero INT NOT NULL DEFAULT 0,
  data DATE NULL,
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  encerrada CHAR(1) NOT NULL DEFAULT 'N',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  observacao TEXT NULL,
  KEY reposicao_numero (numero, codigofilial),
  KEY reposicao_data (codigofilial, data, encerrada)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Stock counts: the header, one per count; a branch has at most one open count (encerrado "N").
CREATE TABLE IF NOT EXISTS contbalanco (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  dataencerramento DATE NULL,
  horaencerramento TIME NULL,
  KEY contbalanco_aberto (codigofilial, encerrado),
  KEY contbalanco_encerramento (dataencerramento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The counted entries of a count (several may name one product). A collector reading whose barcode
-- matches no product keeps codigo NULL until it is deleted.
CREATE TABLE IF NOT EXISTS balanco (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  numero INT NOT NULL DEFAULT 0,
  codigo VARCHAR(20) NULL,
  descricao VARCHAR(50) NULL,
  codigobarras VARCHAR(20) NOT NULL DEFAULT '',
  grade VARCHAR(20) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  quantidadeatual DECIMAL(12,2) NOT NULL DEFAULT 0,
  diferenca DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdprateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtddeposito DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  encerrado CHAR(1) NOT NULL DEFAULT 'N',
  dataencerramento DATE NULL,
  horaencerramento TIME NULL,
  custo DECIMAL(14,2) NOT NULL DEFAULT 0,
  customedio DECIMAL(14,2) NOT NULL DEFAULT 0,
  precovenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  KEY balanco_numero (numero, codigo),
  KEY balanco_barras (numero, codigobarras),
  KEY balanco_data (data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Companies that receive retained goods (technical assistance, consignment).
CREATE TABLE IF NOT EXISTS assistenciaprodutos (
  codigo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(50) NOT NULL DEFAULT '',
  endereco VARCHAR(50) NOT NULL DEFAULT '',
  bairro VARCHAR(20) NOT NULL DEFAULT '',
  cep VARCHAR(10) NOT NULL DEFAULT '',
  cidade VARCHAR(20) NOT NULL DEFAULT '',
  estado VARCHAR(2) NOT NULL DEFAULT '',
  especialidade VARCHAR(50) NOT NULL DEFAULT '',
  cnpjcpf VARCHAR(18) NOT NULL DEFAULT '',
  telefone1 VARCHAR(15) NOT NULL DEFAULT '',
  telefone2 VARCHAR(15) NOT NULL DEFAULT '',
  telefone3 VARCHAR(15) NOT NULL DEFAULT '',
  fax VARCHAR(15) NOT NULL DEFAULT '',
  contactos VARCHAR(70) NOT NULL DEFAULT '',
  email VARCHAR(60) NOT NULL DEFAULT '',
  data DATE NULL,
  observacao TEXT NULL,
  site TEXT NULL,
  horarioatendimento VARCHAR(100) NOT NULL DEFAULT '',
  pathlogo TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per retention; qtdretorno adds up the units that came back.
CREATE TABLE IF NOT EXISTS produtosretidos (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  produto VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(10,2) NOT NULL DEFAULT 0,
  qtddeposito DECIMAL(11,0) NOT NULL DEFAULT 0,
  data DATE NULL,
  dataretorno DATE NULL,
  qtdretorno DECIMAL(10,2) NOT NULL DEFAULT 0,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  assistencia VARCHAR(50) NOT NULL DEFAULT '',
  previsao DATE NULL,
  contacto VARCHAR(70) NOT NULL DEFAULT '',
  resolvido CHAR(1) NOT NULL DEFAULT 'N',
  tipo VARCHAR(15) NOT NULL DEFAULT '',
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  preco DECIMAL(14,2) NOT NULL DEFAULT 0,
  baixarestoque CHAR(1) NOT NULL DEFAULT 'N',
  codigocli VARCHAR(6) NOT NULL DEFAULT '',
  obs TEXT NULL,
  KEY produtosretidos_produto (codigofilial, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Transfers between branches: the header, one per transfer, numbered by the server; one number for
-- the origin and the destination. lancada is blank while open and 'X' once posted; the totals are
-- written by the posting.
CREATE TABLE IF NOT EXISTS conttransf (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  filial VARCHAR(20) NOT NULL DEFAULT '',
  data DATE NULL,
  filialorigem VARCHAR(5) NOT NULL DEFAULT '',
  filialdestino VARCHAR(5) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  observacao VARCHAR(40) NOT NULL DEFAULT '',
  totitens INT NOT NULL DEFAULT 0,
  totcusto DECIMAL(12,2) NOT NULL DEFAULT 0,
  totvenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  lancada VARCHAR(1) NOT NULL DEFAULT '',
  nrnotafiscal DECIMAL(20,0) NOT NULL DEFAULT 0,
  cfop VARCHAR(5) NOT NULL DEFAULT '',
  KEY conttransf_filial (codigofilial, lancada, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The items of a transfer (numero is the header's), with the split of each quantity between deposit
-- and shelves at both ends and the destination's figures the posting records. The goods receipt reads
-- the transfer an entry receives and its destination; the product history the posted items.
CREATE TABLE IF NOT EXISTS movtransf (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero INT NOT NULL DEFAULT 0,
  Filialdestino VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Databases made when the items were keyed by their transfer number alone: the number becomes a plain
-- column and the items get their own key.
DELIMITER $$
CREATE OR REPLACE PROCEDURE ChavearMovTransf()
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = DATABASE()
                 AND table_name = 'movtransf' AND column_name = 'id') THEN
    ALTER TABLE movtransf MODIFY COLUMN numero INT NOT NULL DEFAULT 0, DROP PRIMARY KEY;
    ALTER TABLE movtransf ADD COLUMN id INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST;
  END IF;
END$$
DELIMITER ;
CALL ChavearMovTransf();

ALTER TABLE movtransf
  ADD COLUMN IF NOT EXISTS codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS filialorigem VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigo VARCHAR(20) NULL,
  ADD COLUMN IF NOT EXISTS descricao VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS grade VARCHAR(20) NOT NULL DEFAULT 'nenhuma',
  ADD COLUMN IF NOT EXISTS quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS deposito DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS depositodestino DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prateleirasdestino DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS preco DECIMAL(14,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS usuario VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS lancada VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS quantidadeanteriordestino DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS Quantidadeatualizadadestino DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customediorefeitodestino DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customedioanteriordestino DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS notafiscal INT NOT NULL DEFAULT 0,
  ADD INDEX IF NOT EXISTS movtransf_numero (numero, codigofilial),
  ADD INDEX IF NOT EXISTS movtransf_data (data, lancada),
  ADD INDEX IF NOT EXISTS ix_movtransf_origem (codigo, filialorigem, data),
  ADD INDEX IF NOT EXISTS ix_movtransf_destino (codigo, filialdestino, data);

-- One row per product written off: losses ("P"), donations ("D"), consignments ("C"), expired goods
-- ("V") and bonuses ("B"), with the product's costs, price and classification copied on the day; the
-- product history lists them and the sales-by-product report deducts the losses and donations of its
-- period.
CREATE TABLE IF NOT EXISTS produtosperdas (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  produto VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtddeposito DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdprateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  destino VARCHAR(50) NOT NULL DEFAULT '',
  observacao TEXT NULL,
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  preco DECIMAL(14,2) NOT NULL DEFAULT 0,
  customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  tipo CHAR(1) NOT NULL DEFAULT 'P',
  numero INT NOT NULL DEFAULT 0,
  datavencimento DATE NULL,
  lote VARCHAR(20) NULL,
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  situacao VARCHAR(15) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  fabricante VARCHAR(30) NOT NULL DEFAULT '',
  classe VARCHAR(4) NOT NULL DEFAULT '',
  secao VARCHAR(20) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  cliente VARCHAR(50) NOT NULL DEFAULT '',
  icms INT NOT NULL DEFAULT 0,
  tributacao VARCHAR(2) NOT NULL DEFAULT '',
  ipi INT NOT NULL DEFAULT 0,
  cofins DECIMAL(7,3) NOT NULL DEFAULT 0,
  pis DECIMAL(7,3) NOT NULL DEFAULT 0,
  percentualRedBaseCalcICMS DECIMAL(7,2) NOT NULL DEFAULT 0,
  cstpis VARCHAR(2) NOT NULL DEFAULT '',
  cstcofins VARCHAR(2) NOT NULL DEFAULT '',
  icmsst DECIMAL(7,2) NOT NULL DEFAULT 0,
  percentualRedBaseCalcICMSST DECIMAL(7,2) NOT NULL DEFAULT 0,
  mvast DECIMAL(9,2) NOT NULL DEFAULT 0,
  aliquotaIPI DECIMAL(7,2) NOT NULL DEFAULT 0,
  KEY ix_produtosperdas_data (data, codigofilial),
  KEY ix_produtosperdas_historico (codigo, codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Goods returned to their suppliers (expired or for exchange).
CREATE TABLE IF NOT EXISTS produtosvencidos (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  data DATE NULL,
  encerrado VARCHAR(1) NOT NULL DEFAULT 'N',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  valor DECIMAL(14,2) NOT NULL DEFAULT 0,
  datavencimento DATE NULL,
  numero INT NOT NULL DEFAULT 0,
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  KEY ix_produtosvencidos_historico (codigo, codigofilial, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Loss protocols: the losses and donations written off together under one CFOP. A protocol is open
-- until it is closed ('S'); closing lowers the stock by its items (produtosperdas rows of its numero).
CREATE TABLE IF NOT EXISTS contperdas (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATE NULL,
  encerrada CHAR(1) NOT NULL DEFAULT 'N',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  nf VARCHAR(12) NOT NULL DEFAULT '',
  nfserie VARCHAR(3) NOT NULL DEFAULT '',
  cfop VARCHAR(5) NOT NULL DEFAULT '',
  total DECIMAL(14,2) NOT NULL DEFAULT 0,
  tipo CHAR(1) NOT NULL DEFAULT '',
  KEY ix_contperdas_data (data, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE produtosperdas ADD INDEX IF NOT EXISTS ix_produtosperdas_numero (numero);

-- Expired-products documents: goods of a branch going back to one supplier. Closing a document sets
-- its items aside (quantidade to qtdvencidos); the follow-up settles them with the supplier.
CREATE TABLE IF NOT EXISTS contvencidos (
  numero INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATE NULL,
  encerrada CHAR(1) NOT NULL DEFAULT 'N',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  ip VARCHAR(15) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  obs TEXT NULL,
  dataencerramento DATE NULL,
  KEY ix_contvencidos_filial (codigofilial, encerrada)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The items of the expired-products documents, with the product's figures on the day, and the
-- follow-up's workstation marks (marcado 'S' with the ip that set it) and resolution.
ALTER TABLE produtosvencidos
  ADD COLUMN IF NOT EXISTS produto VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS qtdprateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtddeposito DECIMAL(11,0) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS lote VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipo CHAR(1) NOT NULL DEFAULT 'V',
  ADD COLUMN IF NOT EXISTS custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS precovenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS grupo VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS situacao VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fabricante VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS icms INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tributacao VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ipi INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cofins DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pis DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualRedBaseCalcICMS DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS icmsst DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualRedBaseCalcICMSST DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mvast DECIMAL(9,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS aliquotaIPI DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cstpis VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cstcofins VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS ip VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS pedidocompra INT NULL,
  ADD COLUMN IF NOT EXISTS interpolador TIMESTAMP NULL DEFAULT NULL,
  ADD COLUMN IF NOT EXISTS destino VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao TEXT NULL,
  ADD INDEX IF NOT EXISTS ix_produtosvencidos_numero (numero, codigofilial),
  ADD INDEX IF NOT EXISTS ix_produtosvencidos_vencimento (codigofilial, datavencimento);

-- What the supplier gives for settled expired goods, prepared per workstation (ip, resolvido 'N')
-- and resolved by the settlement.
CREATE TABLE IF NOT EXISTS produtosvencidosubtitutos (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  pedidocompra INT NULL,
  interpolador TIMESTAMP NULL DEFAULT NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,5) NOT NULL DEFAULT 0,
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  tipo CHAR(1) NOT NULL DEFAULT '',
  observacao TEXT NULL,
  resolvido CHAR(1) NOT NULL DEFAULT 'N',
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  fabricante VARCHAR(30) NOT NULL DEFAULT '',
  situacao VARCHAR(15) NOT NULL DEFAULT '',
  KEY ix_produtosvencidosubtitutos_ip (ip, resolvido)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE balanco ADD INDEX IF NOT EXISTS ix_balanco_historico (codigo, codigofilial, data);
ALTER TABLE transprd ADD INDEX IF NOT EXISTS ix_transprd_historico (codigo, codigofilial, data);
ALTER TABLE transprd ADD INDEX IF NOT EXISTS ix_transprd_destino (codigodestino, codigofilial, data);

-- Posting a transfer: the goods leave the origin branch's stock and enter the destination's, the items
-- record the destination's figures before the move, header and items are marked posted and the header
-- gets its totals (when it was typed at the posting branch). One transaction (its own when called
-- outside one, the caller's otherwise): any failure leaves nothing written.
-- The header is locked first and a transfer already posted, missing, or named with other branches is
-- refused, so of two workstations posting one transfer one posts it and the other is refused. Every
-- item must have its product row at both ends. Stock moves by relative updates of the quantities summed
-- per product (per product and grade in produtosgrade), the rows touched in code order, the lower
-- branch code first. When a code has several items, the destination takes cost, price and average
-- cost from the last one typed (highest id). The branch tables come from the branch codes alone.
DELIMITER $$
CREATE OR REPLACE PROCEDURE ProcessarTransferencia(IN pNumero VARCHAR(20), IN pFilial VARCHAR(5),
                                                   IN pOrigem VARCHAR(5), IN pDestino VARCHAR(5),
                                                   IN pOperador VARCHAR(10))
BEGIN
  DECLARE vNum INT DEFAULT 0;
  DECLARE vProprio INT DEFAULT 0;
  DECLARE vAchou INT DEFAULT 0;
  DECLARE vLancada VARCHAR(1) DEFAULT '';
  DECLARE vOrigem VARCHAR(5) DEFAULT '';
  DECLARE vDestino VARCHAR(5) DEFAULT '';
  DECLARE vTabOrigem VARCHAR(14) DEFAULT 'produtos';
  DECLARE vTabDestino VARCHAR(14) DEFAULT 'produtos';
  DECLARE vAlterarPreco VARCHAR(1) DEFAULT 'N';
  DECLARE vItens INT DEFAULT 0;
  DECLARE vCusto DECIMAL(14,2) DEFAULT 0;
  DECLARE vVenda DECIMAL(14,2) DEFAULT 0;
  DECLARE vPasso INT DEFAULT 0;
  DECLARE vFilialPasso VARCHAR(5) DEFAULT '';
  DECLARE vTabPasso VARCHAR(14) DEFAULT '';

  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF vProprio = 1 THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;

  SET vNum = CAST(pNumero AS SIGNED);
  IF @@in_transaction = 0 THEN
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    SET vProprio = 1;
  END IF;

  SELECT 1, lancada, filialorigem, filialdestino INTO vAchou, vLancada, vOrigem, vDestino
    FROM conttransf WHERE numero = vNum FOR UPDATE;
  IF vAchou = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Transferência não encontrada !';
  END IF;
  IF vLancada = 'X' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Transferência já foi encerrada !';
  END IF;
  IF vOrigem <> pOrigem OR vDestino <> pDestino OR vOrigem = vDestino THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Origem ou destino não confere com a transferência !';
  END IF;
  SET vTabOrigem = IF(vOrigem = '00001', 'produtos', 'produtosfilial');
  SET vTabDestino = IF(vDestino = '00001', 'produtos', 'produtosfilial');
  SELECT IFNULL(MAX(alterarprecotransferencia), 'N') INTO vAlterarPreco FROM configfinanc WHERE codigofilial = pFilial;
  SET @tolv_tr_num = vNum;

  -- Every item needs its product row at both ends, or the goods would vanish.
  SET @tolv_tr_f = vOrigem;
  SET @tolv_tr_sql = CONCAT('SELECT COUNT(*) INTO @tolv_tr_faltam FROM movtransf m WHERE m.numero = ? ',
                            'AND NOT EXISTS (SELECT 1 FROM ', vTabOrigem, ' p WHERE p.codigo = m.codigo AND p.codigofilial = ?)');
  PREPARE tolv_tr FROM @tolv_tr_sql;
  EXECUTE tolv_tr USING @tolv_tr_num, @tolv_tr_f;
  DEALLOCATE PREPARE tolv_tr;
  IF @tolv_tr_faltam > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Existem códigos não cadastrados na filial origem !';
  END IF;
  SET @tolv_tr_f = vDestino;
  SET @tolv_tr_sql = CONCAT('SELECT COUNT(*) INTO @tolv_tr_faltam FROM movtransf m WHERE m.numero = ? ',
                            'AND NOT EXISTS (SELECT 1 FROM ', vTabDestino, ' p WHERE p.codigo = m.codigo AND p.codigofilial = ?)');
  PREPARE tolv_tr FROM @tolv_tr_sql;
  EXECUTE tolv_tr USING @tolv_tr_num, @tolv_tr_f;
  DEALLOCATE PREPARE tolv_tr;
  IF @tolv_tr_faltam > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Existem códigos não cadastrados na filial destino !';
  END IF;

  -- The stock before the move, each end's rows locked in code order, the lower branch code first.
  WHILE vPasso < 2 DO
    IF (vPasso = 0) = (vOrigem < vDestino) THEN
      SET vFilialPasso = vOrigem, vTabPasso = vTabOrigem;
    ELSE
      SET vFilialPasso = vDestino, vTabPasso = vTabDestino;
    END IF;
    SET @tolv_tr_f = vFilialPasso;
    SET @tolv_tr_sql = CONCAT('UPDATE (SELECT codigo FROM movtransf WHERE numero = ? GROUP BY codigo ',
                              'ORDER BY codigo LIMIT 18446744073709551615) s STRAIGHT_JOIN ', vTabPasso,
                              ' p ON p.codigo = s.codigo AND p.codigofilial = ? SET p.qtdanterior = p.quantidade');
    PREPARE tolv_tr FROM @tolv_tr_sql;
    EXECUTE tolv_tr USING @tolv_tr_num, @tolv_tr_f;
    DEALLOCATE PREPARE tolv_tr;
    SET vPasso = vPasso + 1;
  END WHILE;

  -- The destination's figures in the items, read before the destination changes.
  SET @tolv_tr_f = vDestino;
  SET @tolv_tr_sql = CONCAT('UPDATE movtransf m JOIN ', vTabDestino,
                            ' p ON p.codigo = m.codigo AND p.codigofilial = ? ',
                            'SET m.customedioanteriordestino = p.customedio, m.quantidadeanteriordestino = p.quantidade, ',
                            'm.Quantidadeatualizadadestino = p.quantidade + m.quantidade, ',
                            'm.customediorefeitodestino = p.customedio WHERE m.numero = ?');
  PREPARE tolv_tr FROM @tolv_tr_sql;
  EXECUTE tolv_tr USING @tolv_tr_f, @tolv_tr_num;
  DEALLOCATE PREPARE tolv_tr;

  -- The origin: the summed quantities leave, the shelves lose their part (the deposit the rest).
  SET @tolv_tr_f = vOrigem;
  SET @tolv_tr_sql = CONCAT('UPDATE (SELECT codigo, SUM(quantidade) AS q, SUM(prateleiras) AS pr FROM movtransf ',
                            'WHERE numero = ? GROUP BY codigo ORDER BY codigo LIMIT 18446744073709551615) s ',
                            'STRAIGHT_JOIN ', vTabOrigem, ' p ON p.codigo = s.codigo AND p.codigofilial = ? ',
                            'SET p.quantidade = p.quantidade - s.q, p.qtdprateleiras = p.qtdprateleiras - s.pr',
                            IF(vOrigem = '00001', ', p.documento = @tolv_tr_num', ''));
  PREPARE tolv_tr FROM @tolv_tr_sql;
  EXECUTE tolv_tr USING @tolv_tr_num, @tolv_tr_f;
  DEALLOCATE PREPARE tolv_tr;
  UPDATE produtosgrade g
    JOIN (SELECT codigo, grade, SUM(quantidade) AS q FROM movtransf
           WHERE numero = vNum AND grade NOT IN ('', 'nenhuma') GROUP BY codigo, grade) s
      ON s.codigo = g.codigo AND s.grade = g.grade
     SET g.quantidade = g.quantidade - s.q
   WHERE g.codigofilial = vOrigem;

  -- The destination: the summed quantities enter its deposit, with the average cost (and, when the
  -- posting branch says so, cost and price) of the code's last item.
  SET @tolv_tr_f = vDestino;
  SET @tolv_tr_sql = CONCAT('UPDATE (SELECT s.codigo, s.q, m.custo, m.preco, m.customedio FROM ',
                            '(SELECT codigo, SUM(quantidade) AS q, MAX(id) AS id FROM movtransf WHERE numero = ? ',
                            'GROUP BY codigo) s JOIN movtransf m ON m.id = s.id ',
                            'ORDER BY s.codigo LIMIT 18446744073709551615) x ',
                            'STRAIGHT_JOIN ', vTabDestino, ' p ON p.codigo = x.codigo AND p.codigofilial = ? ',
                            'SET p.quantidade = p.quantidade + x.q, p.documento = @tolv_tr_num, p.customedio = x.customedio',
                            IF(vAlterarPreco = 'S', ', p.precovenda = x.preco, p.custo = x.custo', ''));
  PREPARE tolv_tr FROM @tolv_tr_sql;
  EXECUTE tolv_tr USING @tolv_tr_num, @tolv_tr_f;
  DEALLOCATE PREPARE tolv_tr;
  UPDATE produtosgrade g
    JOIN (SELECT codigo, grade, SUM(quantidade) AS q FROM movtransf
           WHERE numero = vNum AND grade NOT IN ('', 'nenhuma') GROUP BY codigo, grade) s
      ON s.codigo = g.codigo AND s.grade = g.grade
     SET g.quantidade = g.quantidade + s.q
   WHERE g.codigofilial = vDestino;

  -- Items and header posted; the header's totals from the items, to the cent.
  UPDATE movtransf SET lancada = 'X', data = CURRENT_DATE, usuario = pOperador WHERE numero = vNum;
  SELECT COUNT(codigo), IFNULL(ROUND(SUM(custo * quantidade), 2), 0), IFNULL(ROUND(SUM(preco * quantidade), 2), 0)
    INTO vItens, vCusto, vVenda
    FROM movtransf WHERE numero = vNum;
  UPDATE conttransf
     SET lancada = 'X',
         totitens = IF(codigofilial = pFilial, vItens, totitens),
         totcusto = IF(codigofilial = pFilial, vCusto, totcusto),
         totvenda = IF(codigofilial = pFilial, vVenda, totvenda)
   WHERE numero = vNum;

  IF vProprio = 1 THEN
    COMMIT;
  END IF;
END$$
DELIMITER ;
