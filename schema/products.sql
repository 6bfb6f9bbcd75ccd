-- Product catalogue: the product tables of the branches, grades, pictures, groups, subgroups and
-- sections.
--
-- The head office keeps its products in `produtos`; every other branch keeps its copy of each product
-- in `produtosfilial`, told apart by codigofilial. Both tables have one description: `produtos` is
-- defined here, `produtosfilial` is made from it (CREATE TABLE ... LIKE) with its own keys, and
-- SincronizarProdutosFilial adds to it, in the same place, any column later added to `produtos`, so
-- that a whole row can be copied between them with INSERT ... SELECT *.

CREATE TABLE IF NOT EXISTS produtos (
  id INT NOT NULL AUTO_INCREMENT,
  codigo VARCHAR(20) NOT NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '00001',
  codigoinc INT NULL,
  codigobarras VARCHAR(20) NOT NULL DEFAULT '',
  codigovinculado VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  complementodescricao VARCHAR(100) NULL DEFAULT '',
  descecf VARCHAR(25) NULL DEFAULT '',
  detalhetecnico LONGTEXT NULL,
  tipo VARCHAR(15) NOT NULL DEFAULT '0 - Produto',
  situacao VARCHAR(15) NOT NULL DEFAULT 'Normal',
  marcado VARCHAR(1) NOT NULL DEFAULT '',
  datacadastro DATE NULL,
  data DATE NULL,
  operador VARCHAR(15) NULL DEFAULT '',
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  secao VARCHAR(20) NOT NULL DEFAULT '',
  fabricante VARCHAR(30) NOT NULL DEFAULT '',
  fornecedor VARCHAR(50) NOT NULL DEFAULT '',
  idfornecedor INT NOT NULL DEFAULT 0,
  classe VARCHAR(4) NOT NULL DEFAULT '0000',
  tipocomissao VARCHAR(1) NOT NULL DEFAULT 'A',
  localestoque VARCHAR(15) NOT NULL DEFAULT '',
  grade VARCHAR(20) NOT NULL DEFAULT 'Nenhuma',
  generico VARCHAR(3) NULL DEFAULT '',
  princativo VARCHAR(130) NULL DEFAULT '',
  unidade VARCHAR(3) NOT NULL DEFAULT 'UNI',
  embalagem INT NOT NULL DEFAULT 1,
  unidembalagem VARCHAR(3) NOT NULL DEFAULT '',
  pesoliquido DECIMAL(12,3) NOT NULL DEFAULT 0,
  pesobruto DECIMAL(12,3) NOT NULL DEFAULT 0,
  volumes INT NOT NULL DEFAULT 0,
  capacidadevolML INT NOT NULL DEFAULT 0,
  diasparavencimento INT NOT NULL DEFAULT 0,
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdprateleiras DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtddeposito DECIMAL(11,0) NOT NULL DEFAULT 0,
  qtdanterior DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdprovisoria DECIMAL(12,2) NOT NULL DEFAULT 0,
  descprovisorio DECIMAL(7,2) NOT NULL DEFAULT 0,
  qtdretida DECIMAL(10,2) NOT NULL DEFAULT 0,
  qtdvencidos DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdprevenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdaentregar DECIMAL(12,2) NOT NULL DEFAULT 0,
  estminimo DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdultent DECIMAL(12,2) NOT NULL DEFAULT 0,
  dataultent DATE NULL,
  pedidoand DECIMAL(12,2) NOT NULL DEFAULT 0,
  qtdultpedido DECIMAL(12,2) NOT NULL DEFAULT 0,
  dataultpedido DATE NULL,
  dataultvenda DATE NULL,
  qtdminimadesc DECIMAL(10,2) NOT NULL DEFAULT 0,
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  customedio DECIMAL(14,5) NOT NULL DEFAULT 0,
  customedioanterior DECIMAL(14,5) NOT NULL DEFAULT 0,
  ultcusto DECIMAL(14,5) NOT NULL DEFAULT 0,
  custofornecedor DECIMAL(14,5) NOT NULL DEFAULT 0,
  custototal DECIMAL(14,2) NOT NULL DEFAULT 0,
  frete DECIMAL(8,2) NOT NULL DEFAULT 0,
  margemlucro DECIMAL(10,2) NOT NULL DEFAULT 0,
  margemlucroliquida DECIMAL(10,2) NOT NULL DEFAULT 0,
  despesasacessorias DECIMAL(7,2) NOT NULL DEFAULT 0,
  precovenda DECIMAL(14,2) NOT NULL DEFAULT 0,
  ultpreco DECIMAL(14,2) NOT NULL DEFAULT 0,
  dataaltpreco DATE NULL,
  precoatacado DECIMAL(12,2) NOT NULL DEFAULT 0,
  margemsemfinanciamento DECIMAL(10,2) NOT NULL DEFAULT 0,
  precosemfinanciamento DECIMAL(10,2) NOT NULL DEFAULT 0,
  precounidade DECIMAL(14,2) NOT NULL DEFAULT 0,
  aceitadesconto VARCHAR(1) NOT NULL DEFAULT 'S',
  descontomaximo DECIMAL(8,2) NOT NULL DEFAULT 0,
  ativacompdesc VARCHAR(1) NOT NULL DEFAULT 'N',
  parcelamentomax INT NOT NULL DEFAULT 0,
  descontopromocao DECIMAL(8,2) NOT NULL DEFAULT 0,
  validadepromoc DATE NULL,
  lote VARCHAR(15) NOT NULL DEFAULT '',
  vencimento DATE NULL,
  datafabricacao DATE NULL,
  validade DATE NULL,
  tributacao VARCHAR(3) NOT NULL DEFAULT '00',
  icms DECIMAL(8,2) NOT NULL DEFAULT 0,
  origem VARCHAR(50) NOT NULL DEFAULT '0',
  codigofiscal VARCHAR(3) NOT NULL DEFAULT '',
  modalidadeDetBaseCalcICMS VARCHAR(100) NOT NULL DEFAULT '',
  percentualRedBaseCalcICMS DECIMAL(7,2) NOT NULL DEFAULT 0,
  modalidadedetBaseCalcICMsST VARCHAR(100) NOT NULL DEFAULT '',
  ICMsST DECIMAL(7,2) NOT NULL DEFAULT 0,
  percentualRedICMsST DECIMAL(7,2) NOT NULL DEFAULT 0,
  percentualMargVlrAdICMsST DECIMAL(7,3) NOT NULL DEFAULT 0,
  pcredsn DECIMAL(9,2) NOT NULL DEFAULT 0,
  ipi DECIMAL(8,2) NOT NULL DEFAULT 0,
  cstipi VARCHAR(2) NOT NULL DEFAULT '',
  aliquotaIPI DECIMAL(7,2) NOT NULL DEFAULT 0,
  tributacaoPIS VARCHAR(2) NOT NULL DEFAULT '',
  pis DECIMAL(7,3) NOT NULL DEFAULT 0,
  cstpisEntrada VARCHAR(2) NOT NULL DEFAULT '',
  pisentrada DECIMAL(7,3) NOT NULL DEFAULT 0,
  codigosuspensaopis VARCHAR(3) NOT NULL DEFAULT '',
  tributacaoCOFINS VARCHAR(2) NOT NULL DEFAULT '',
  cofins DECIMAL(7,3) NOT NULL DEFAULT 0,
  cstcofinsEntrada VARCHAR(2) NOT NULL DEFAULT '',
  cofinsentrada DECIMAL(7,3) NOT NULL DEFAULT 0,
  codigosuspensaocofins VARCHAR(3) NOT NULL DEFAULT '',
  ncm VARCHAR(8) NOT NULL DEFAULT '',
  nbm VARCHAR(10) NOT NULL DEFAULT '',
  ncmespecie VARCHAR(2) NOT NULL DEFAULT '',
  cfopentrada VARCHAR(5) NOT NULL DEFAULT '',
  cfopsaida VARCHAR(5) NOT NULL DEFAULT '',
  codigoservico VARCHAR(4) NOT NULL DEFAULT '',
  aliquotaISS DECIMAL(7,2) NOT NULL DEFAULT 0,
  situacaoinventario VARCHAR(2) NOT NULL DEFAULT '00',
  cprodanp VARCHAR(9) NOT NULL DEFAULT '',
  codif VARCHAR(21) NOT NULL DEFAULT '',
  cide DECIMAL(9,3) NOT NULL DEFAULT 0,
  indicadorproducao VARCHAR(1) NULL DEFAULT '',
  indicadorarredondamentotruncamento VARCHAR(1) NULL DEFAULT '',
  vendainternet VARCHAR(1) NOT NULL DEFAULT 'N',
  inventario DECIMAL(12,2) NOT NULL DEFAULT 0,
  anoinventario INT NOT NULL DEFAULT 0,
  inventarionumero INT NOT NULL DEFAULT 0,
  inventarioencerrado VARCHAR(1) NOT NULL DEFAULT 'N',
  dataencerramentoinventario DATE NULL,
  `01qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `01custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `01vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `02qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `02custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `02vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `03qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `03custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `03vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `04qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `04custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `04vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `05qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `05custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `05vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `06qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `06custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `06vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `07qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `07custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `07vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `08qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `08custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `08vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `09qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `09custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `09vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `10qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `10custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `10vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `11qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `11custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `11vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  `12qtd` DECIMAL(17,2) NOT NULL DEFAULT 0, `12custos` DECIMAL(17,2) NOT NULL DEFAULT 0, `12vendas` DECIMAL(17,2) NOT NULL DEFAULT 0,
  documento INT NULL,
  saldofinalestoque DECIMAL(12,2) NULL,
  datafinalestoque DATE NULL,
  horafinalestoque TIME NULL,
  ecffabricacao VARCHAR(20) NULL DEFAULT '',
  EADE1 VARCHAR(33) NULL DEFAULT '',
  EADE2mercadoriaEstoque VARCHAR(33) NULL DEFAULT '',
  EADP2relacaomercadoria VARCHAR(33) NULL DEFAULT '',
  PRIMARY KEY (codigo),
  UNIQUE KEY ux_produtos_id (id),
  KEY ix_produtos_filial_codigo (codigofilial, codigo),
  KEY ix_produtos_filial_descricao (codigofilial, descricao, codigo),
  KEY ix_produtos_filial_barras (codigofilial, codigobarras),
  KEY ix_produtos_codigoinc (codigoinc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Head-office rows are inserted without codigoinc; each gets the next running number of the table, so
-- the code proposal and the edit save that look rows up by it find one row each. The number comes from
-- the table's counter (contadores, core.sql), as the registration takes it: one row locked and moved
-- on, never a read of the whole table that two inserts at once would deadlock on. The counter starts
-- at the highest number written.
DELIMITER $$
CREATE OR REPLACE TRIGGER produtos_codigoinc BEFORE INSERT ON produtos FOR EACH ROW
BEGIN
  IF NEW.codigoinc IS NULL OR NEW.codigoinc = 0 THEN
    IF NOT EXISTS (SELECT 1 FROM contadores WHERE nome = 'codigoinc' AND chave = 'produtos') THEN
      INSERT IGNORE INTO contadores (nome, chave, valor)
      SELECT 'codigoinc', 'produtos', COALESCE(MAX(codigoinc), 0) FROM produtos;
    END IF;
    UPDATE contadores SET valor = valor + 1 WHERE nome = 'codigoinc' AND chave = 'produtos';
    SET NEW.codigoinc = (SELECT valor FROM contadores WHERE nome = 'codigoinc' AND chave = 'produtos');
  END IF;
END$$

-- The branch table: the same columns as produtos, keyed by code and branch. Its id is a copy of the
-- head-office row's id (rows are copied whole), so it is neither unique nor numbered here.
CREATE OR REPLACE PROCEDURE CriarProdutosFilial()
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.tables
                 WHERE table_schema = DATABASE() AND table_name = 'produtosfilial') THEN
    CREATE TABLE produtosfilial LIKE produtos;
    ALTER TABLE produtosfilial
      MODIFY id INT NOT NULL DEFAULT 0,
      MODIFY codigofilial VARCHAR(5) NOT NULL DEFAULT '',
      DROP INDEX ux_produtos_id,
      DROP PRIMARY KEY,
      ADD PRIMARY KEY (codigo, codigofilial),
      ADD KEY ix_produtosfilial_id (id);
  END IF;
END$$

-- Adds to produtosfilial every column of produtos it lacks, with the same type, NULL rule and default,
-- after the same neighbour, so the two tables keep one column order.
CREATE OR REPLACE PROCEDURE SincronizarProdutosFilial()
BEGIN
  DECLARE fim INT DEFAULT 0;
  DECLARE coluna VARCHAR(64);
  DECLARE tipo LONGTEXT;
  DECLARE nulo VARCHAR(3);
  DECLARE padrao LONGTEXT;
  DECLARE anterior VARCHAR(64) DEFAULT NULL;
  DECLARE existe INT;
  DECLARE c CURSOR FOR
    SELECT column_name, column_type, is_nullable, column_default FROM information_schema.columns
    WHERE table_schema = DATABASE() AND table_name = 'produtos' ORDER BY ordinal_position;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET fim = 1;
  OPEN c;
  laco: LOOP
    FETCH c INTO coluna, tipo, nulo, padrao;
    IF fim = 1 THEN LEAVE laco; END IF;
    SELECT COUNT(*) INTO existe FROM information_schema.columns
      WHERE table_schema = DATABASE() AND table_name = 'produtosfilial' AND column_name = coluna;
    IF existe = 0 THEN
      SET @tolv_ddl = CONCAT('ALTER TABLE produtosfilial ADD COLUMN `', coluna, '` ', tipo,
                             IF(nulo = 'NO', ' NOT NULL', ' NULL'),
                             IF(padrao IS NULL, '', CONCAT(' DEFAULT ', padrao)),
                             IF(anterior IS NULL, ' FIRST', CONCAT(' AFTER `', anterior, '`')));
      PREPARE s FROM @tolv_ddl;
      EXECUTE s;
      DEALLOCATE PREPARE s;
    END IF;
    SET anterior = coluna;
  END LOOP;
  CLOSE c;
END$$
DELIMITER ;

CALL CriarProdutosFilial();
CALL SincronizarProdutosFilial();

-- The register's description search names this index (rows in description order, the typed pattern
-- checked on the index entries); both tables must have it under this name.
ALTER TABLE produtos ADD INDEX IF NOT EXISTS ix_produtos_filial_descricao (codigofilial, descricao, codigo);
ALTER TABLE produtosfilial ADD INDEX IF NOT EXISTS ix_produtos_filial_descricao (codigofilial, descricao, codigo);

-- The accumulated stock cost reads only this index: by group of one branch in group order, by branch
-- in branch order (no temporary table, no sort), the situation that leaves a product out and the
-- three figures it sums, without reading the wide product rows. It replaces the key on (codigofilial,
-- grupo) of the branch table.
ALTER TABLE produtos
  ADD INDEX IF NOT EXISTS ix_produtos_custo (codigofilial, grupo, situacao, quantidade, qtdretida, custo);
ALTER TABLE produtosfilial
  ADD INDEX IF NOT EXISTS ix_produtos_custo (codigofilial, grupo, situacao, quantidade, qtdretida, custo),
  DROP INDEX IF EXISTS ix_produtosfilial_filial_grupo;

-- Variant values of the grade models ("Tamanho", "Cor").
CREATE TABLE IF NOT EXISTS grade (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  modelo VARCHAR(15) NOT NULL DEFAULT '',
  grade VARCHAR(20) NOT NULL DEFAULT '',
  KEY ix_grade_modelo (modelo, grade)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Stock per product, branch and variant.
CREATE TABLE IF NOT EXISTS produtosgrade (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  descricaograde VARCHAR(10) NOT NULL DEFAULT '',
  grade VARCHAR(20) NOT NULL DEFAULT '',
  codigograde VARCHAR(20) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  KEY ix_produtosgrade_codigo (codigo, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Product pictures.
CREATE TABLE IF NOT EXISTS produtosimagens (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigoprod VARCHAR(20) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  imagem LONGBLOB NULL,
  imagem1 LONGBLOB NULL,
  imagem2 LONGBLOB NULL,
  imagem3 LONGBLOB NULL,
  imagem4 LONGBLOB NULL,
  imagemthumb LONGBLOB NULL,
  KEY ix_produtosimagens_codigo (codigoprod, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Groups and their subgroups, shared by all branches; each row records the branch that created it.
CREATE TABLE IF NOT EXISTS grupos (
  codigo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_grupos_grupo (grupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS subgrupos (
  codigosubgrupo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigogrupo INT NOT NULL DEFAULT 0,
  grupo VARCHAR(30) NOT NULL DEFAULT '',
  subgrupo VARCHAR(30) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_subgrupos_grupo (grupo, subgrupo),
  KEY ix_subgrupos_codigogrupo (codigogrupo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Sections of products, per branch.
CREATE TABLE IF NOT EXISTS secao (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  secao VARCHAR(20) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_secao_secao (secao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Transfers of stock from one product code to another at a branch (codigofilial: the branch whose
-- rows moved); quantidadedestino is what the destination received, in its own units.
CREATE TABLE IF NOT EXISTS transprd (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  codigodestino VARCHAR(20) NOT NULL DEFAULT '',
  descricaodestino VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,2) NOT NULL DEFAULT 0,
  quantidadedestino DECIMAL(12,2) NOT NULL DEFAULT 0,
  data DATE NULL,
  usuario VARCHAR(10) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  historico TEXT NULL,
  KEY ix_transprd_data (data, codigofilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- What this shop sent to the shopping site: one row per promotion published from a branch (the
-- payment details of the last one are offered again).
CREATE TABLE IF NOT EXISTS produtos_zks (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ip VARCHAR(20) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  grupo VARCHAR(50) NOT NULL DEFAULT '',
  subgrupo VARCHAR(50) NOT NULL DEFAULT '',
  detalhestecnico TEXT NULL,
  validade DATE NULL,
  preco DECIMAL(14,2) NOT NULL DEFAULT 0,
  detalhespagamento TEXT NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  data DATE NULL,
  KEY ix_produtos_zks_filial (codigofilial, inc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
