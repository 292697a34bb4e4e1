-- Schema and lookup rows of the template project file ZemraDefault.zem.
-- Every new project is a copy of the template; the program itself never creates these tables.
--
-- Rules the program relies on:
--  * item keys are AUTOINCREMENT, so the newest row always carries the largest id (writers read MAX(id));
--  * the first 25 columns of 01_pad_master stand in a fixed order (the pad reader takes them by position);
--  * a row inserted without its revision columns reads as never met the master:
--    is_downloaded 0, rev_no_cloud 0, cloud id 0 and revision_number 1.
PRAGMA page_size = 4096;
PRAGMA journal_mode = DELETE;

BEGIN TRANSACTION;

-- Pads -------------------------------------------------------------------------------------------
CREATE TABLE `01_pad_master` (
    `pad_id`                   INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `pad_name`                 TEXT,
    `zem_unit_id`              INTEGER,
    `zempad_mnttype_id`        INTEGER,
    `zempad_shape_id`          INTEGER,
    `diameter`                 REAL,
    `width`                    REAL,
    `height`                   REAL,
    `cornerradiuschamfer`      REAL,
    `corner_radius_percentage` REAL,
    `cornerleftright`          INTEGER,
    `sidecount`                INTEGER,
    `thickness`                REAL,
    `spokecount`               INTEGER,
    `spokewidth`               REAL,
    `spokeangle`               INTEGER,
    `offsetx`                  REAL,
    `offsety`                  REAL,
    `drillchar`                TEXT,
    `drillcharsize`            REAL,
    `tolerancep`               REAL,
    `tolerancen`               REAL,
    `plated`                   TEXT,
    `pasteexpansion`           REAL,
    `maskexpansion`            REAL,
    `innerdia`                 REAL,
    `keepout_obstruct_type`    INTEGER,
    `pad_id_cloud`             INTEGER NOT NULL DEFAULT 0,
    `revision_number`          INTEGER NOT NULL DEFAULT 1,
    `is_downloaded`            INTEGER NOT NULL DEFAULT 0,
    `rev_no_cloud`             INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX `idx_01_pad_master_name` ON `01_pad_master` (`pad_name`);

CREATE TABLE `02_pad_cshape_details` (
    `pad_id` INTEGER,
    `x`      REAL,
    `y`      REAL
);
CREATE INDEX `idx_02_pad_cshape_details_pad` ON `02_pad_cshape_details` (`pad_id`);

CREATE TABLE `03_zempad_shapes` (
    `zempad_shape_id`   INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `zempad_shape_name` TEXT NOT NULL
);

-- Padstacks --------------------------------------------------------------------------------------
CREATE TABLE `05_padstack_master` (
    `pds_reg_id`       INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `pds_name`         TEXT,
    `zempds_mnt_id`    INTEGER,
    `revision_number`  INTEGER NOT NULL DEFAULT 1,
    `rev_no_cloud`     INTEGER NOT NULL DEFAULT 0,
    `is_downloaded`    INTEGER NOT NULL DEFAULT 0,
    `pds_reg_id_cloud` INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX `idx_05_padstack_master_name` ON `05_padstack_master` (`pds_name`);

CREATE TABLE `06_padstack_detail` (
    `pds_reg_id`      INTEGER,
    `zempds_layer_id` INTEGER,
    `seq_id`          INTEGER NOT NULL DEFAULT 0,
    `pad_id`          INTEGER,
    `revision_number` INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX `idx_06_padstack_detail_pds` ON `06_padstack_detail` (`pds_reg_id`, `zempds_layer_id`, `seq_id`);
CREATE INDEX `idx_06_padstack_detail_pad` ON `06_padstack_detail` (`pad_id`);

CREATE TABLE `07_zempds_layers` (
    `zempad_layer_id`   INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `zempad_layer_name` TEXT NOT NULL
);

CREATE TABLE `08_zempds_mounttypes` (
    `zempds_mnt_id`   INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `zempds_mnt_name` TEXT NOT NULL
);

-- Footprints -------------------------------------------------------------------------------------
CREATE TABLE `09_fp_layer_master` (
    `fp_reg_id`      INTEGER,
    `zemfp_layer_id` INTEGER
);
CREATE INDEX `idx_09_fp_layer_master_fp` ON `09_fp_layer_master` (`fp_reg_id`);

CREATE TABLE `11_zemfp_layers` (
    `zemfp_layer_id`   INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `zemfp_layer_name` TEXT NOT NULL
);

CREATE TABLE `11_zemfp_layers_ex_libs_mapping` (
    `zemfp_layer_id`   INTEGER NOT NULL,
    `libfp_layer_name` TEXT NOT NULL,
    `librarian_id`     INTEGER NOT NULL
);
CREATE INDEX `idx_11_zemfp_layers_ex_libs_mapping` ON `11_zemfp_layers_ex_libs_mapping` (`zemfp_layer_id`, `librarian_id`);

CREATE TABLE `14_fp_master` (
    `fp_reg_id`       INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `fp_name`         TEXT,
    `zemfp_mnt_id`    INTEGER,
    `zemfp_pkg_id`    INTEGER,
    `comp_height`     REAL,
    `zem_unit_id`     INTEGER,
    `total_pins`      INTEGER,
    `source`          TEXT,
    `revision_number` INTEGER NOT NULL DEFAULT 1,
    `rev_no_cloud`    INTEGER NOT NULL DEFAULT 0,
    `is_downloaded`   INTEGER NOT NULL DEFAULT 0,
    `fp_reg_id_cloud` INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX `idx_14_fp_master_name` ON `14_fp_master` (`fp_name`);

CREATE TABLE `15_fp_detail` (
    `fp_reg_id`        INTEGER,
    `pds_reg_id`       INTEGER,
    `st_id`            INTEGER NOT NULL DEFAULT 1,
    `point_x`          REAL,
    `point_y`          REAL,
    `pinname`          TEXT,
    `orientation`      REAL,
    `zemfp_mntside_id` INTEGER,
    `revision_number`  INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX `idx_15_fp_detail_fp` ON `15_fp_detail` (`fp_reg_id`);
CREATE INDEX `idx_15_fp_detail_pds` ON `15_fp_detail` (`pds_reg_id`);

CREATE TABLE `16_zemfp_mounttypes` (
    `zemfp_mnt_id`   INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `zemfp_mnt_name` TEXT NOT NULL
);

CREATE TABLE `17_zem_unit` (
    `zem_unit_id`   INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `zem_unit_name` TEXT NOT NULL
);

-- Outline shapes ---------------------------------------------------------------------------------
CREATE TABLE `oshp_master` (
    `oshp_id`         INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
    `zempad_shape_id` INTEGER,
    `fp_reg_id`       INTEGER,
    `zemfp_layer_id`  INTEGER
);

CREATE TABLE `oshp_details` (
    `oshp_id`  INTEGER,
    `pos_x`    INTEGER,
    `pos_y`    INTEGER,
    `diamater` INTEGER
);

-- Names the program gave -------------------------------------------------------------------------
-- An item that came into the project (a download, a sync, an import) while another item of the
-- project held its master's name took a free name of the program's choosing. Its row here says
-- which: `item_kind` 0 footprint (`fp_reg_id`), 1 padstack (`pds_reg_id`), 2 pad (`pad_id`), and
-- the name given. Only such a name is ever given back for the master's: the record holds while
-- the item carries that name, and ends when the user saves the item under a name, when the
-- master's name is given back, and with the item. A project file made before this table gets it
-- (the same statement) when the program first gives a name in it; its older names are the user's.
CREATE TABLE `18_arrival_names` (
    `item_kind`    INTEGER NOT NULL,
    `item_id`      INTEGER NOT NULL,
    `arrival_name` TEXT NOT NULL,
    PRIMARY KEY (`item_kind`, `item_id`)
);

-- Lookup rows ------------------------------------------------------------------------------------
INSERT INTO `17_zem_unit` (`zem_unit_id`, `zem_unit_name`) VALUES
    (1, 'inch'), (2, 'mils'), (3, 'mm'), (4, 'cm'), (5, 'micron');

-- Ids as the pad page maps them back to its shape list (0, 2 and 15 show as none there).
INSERT INTO `03_zempad_shapes` (`zempad_shape_id`, `zempad_shape_name`) VALUES
    (1, 'None'),
    (2, 'Square'),
    (3, 'Rectangle'),
    (4, 'Rectangle Round'),
    (5, 'Rectangle Chamfered'),
    (6, 'Oblong'),
    (7, 'Octagon'),
    (8, 'n-sided Polygon'),
    (9, 'Round Donut'),
    (10, 'Square Donut'),
    (11, 'Round Thermal'),
    (12, 'Rectangle Thermal_1'),
    (13, 'Oblong Thermal'),
    (14, 'Custom Shape'),
    (15, 'Oval'),
    (16, 'Round'),
    (17, 'Circle'),
    (18, 'Polygon'),
    (19, 'Polyline');

-- The internal pad layers stand under the ids 2, 5 and 8.
INSERT INTO `07_zempds_layers` (`zempad_layer_id`, `zempad_layer_name`) VALUES
    (1, 'PadLayerRegularTop'),
    (2, 'PadLayerRegularInternal'),
    (3, 'PadLayerRegularBottom'),
    (4, 'PadLayerThermalTop'),
    (5, 'PadLayerThermalInternal'),
    (6, 'PadLayerThermalBottom'),
    (7, 'PadLayerAntiTop'),
    (8, 'PadLayerAntiInternal'),
    (9, 'PadLayerAntiBottom'),
    (10, 'PadLayerSolderTop'),
    (11, 'PadLayerSolderBottom'),
    (12, 'PadLayerPasteTop'),
    (13, 'PadLayerPasteBottom');

-- Padstack mount types of the new-padstack dialog, then the pad mount type keys. The project tree
-- files padstacks into one folder per mount type in id order, so the ids run without gaps.
INSERT INTO `08_zempds_mounttypes` (`zempds_mnt_id`, `zempds_mnt_name`) VALUES
    (1, 'Surface Mount'),
    (2, 'Through Hole'),
    (3, 'Fiducial'),
    (4, 'Mounting Hole'),
    (5, 'Tooling Hole'),
    (6, 'Through Hole Via'),
    (7, 'Blind Buried Via'),
    (8, 'Micro Via'),
    (9, 'Shearing Hole'),
    (10, 'Mechanical Hole'),
    (11, 'THT'),
    (12, 'VIA'),
    (13, 'SLOT'),
    (14, 'MOUNTINGHOLE'),
    (15, 'MECHANICALHOLE'),
    (16, 'TOOLINGHOLE'),
    (17, 'FIDUCIAL'),
    (18, 'SMD');

-- Footprint mount types; names that begin with "i-" are kept out of the project tree.
INSERT INTO `16_zemfp_mounttypes` (`zemfp_mnt_id`, `zemfp_mnt_name`) VALUES
    (1, 'Surface Mount'),
    (2, 'Through Hole'),
    (3, 'Mixed Technology'),
    (4, 'Press Fit'),
    (5, 'Edge Connector'),
    (6, 'Mechanical'),
    (7, 'Fiducial'),
    (8, 'i-Unassigned');

INSERT INTO `11_zemfp_layers` (`zemfp_layer_id`, `zemfp_layer_name`) VALUES
    (1, 'Assembly Top'),
    (2, 'Assembly Bottom'),
    (3, 'Silkscreen Top'),
    (4, 'Silkscreen Bottom'),
    (5, 'Placement Outline Top'),
    (6, 'Placement Outline Bottom'),
    (7, 'Courtyard Top'),
    (8, 'Courtyard Bottom'),
    (9, 'Soldermask Top'),
    (10, 'Soldermask Bottom'),
    (11, 'Solderpaste Top'),
    (12, 'Solderpaste Bottom'),
    (13, 'Route Keepout'),
    (14, 'Via Keepout'),
    (15, 'Place Keepout'),
    (16, 'Component Height'),
    (17, 'Fabrication'),
    (18, 'Board Outline');

-- Each tool's own name of every footprint layer: 1 Mentor Xpedition, 2 Altium Designer, 3 Allegro/OrCAD.
INSERT INTO `11_zemfp_layers_ex_libs_mapping` (`zemfp_layer_id`, `libfp_layer_name`, `librarian_id`) VALUES
    (1, 'Assembly Outline Top', 1),
    (2, 'Assembly Outline Bottom', 1),
    (3, 'Silkscreen Outline Top', 1),
    (4, 'Silkscreen Outline Bottom', 1),
    (5, 'Placement Outline Top', 1),
    (6, 'Placement Outline Bottom', 1),
    (7, 'Insertion Outline Top', 1),
    (8, 'Insertion Outline Bottom', 1),
    (9, 'Solder Mask Top', 1),
    (10, 'Solder Mask Bottom', 1),
    (11, 'Solder Paste Top', 1),
    (12, 'Solder Paste Bottom', 1),
    (13, 'Route Obstruct', 1),
    (14, 'Via Obstruct', 1),
    (15, 'Placement Obstruct', 1),
    (16, 'Component Height', 1),
    (17, 'Assembly Attributes', 1),
    (18, 'Board Outline', 1),
    (1, 'Mechanical 13', 2),
    (2, 'Mechanical 14', 2),
    (3, 'Top Overlay', 2),
    (4, 'Bottom Overlay', 2),
    (5, 'Mechanical 15', 2),
    (6, 'Mechanical 16', 2),
    (7, 'Mechanical 1', 2),
    (8, 'Mechanical 2', 2),
    (9, 'Top Solder', 2),
    (10, 'Bottom Solder', 2),
    (11, 'Top Paste', 2),
    (12, 'Bottom Paste', 2),
    (13, 'Keep-Out Layer', 2),
    (14, 'Mechanical 4', 2),
    (15, 'Mechanical 5', 2),
    (16, 'Mechanical 6', 2),
    (17, 'Mechanical 3', 2),
    (18, 'Mechanical 7', 2),
    (1, 'PACKAGE GEOMETRY/ASSEMBLY_TOP', 3),
    (2, 'PACKAGE GEOMETRY/ASSEMBLY_BOTTOM', 3),
    (3, 'PACKAGE GEOMETRY/SILKSCREEN_TOP', 3),
    (4, 'PACKAGE GEOMETRY/SILKSCREEN_BOTTOM', 3),
    (5, 'PACKAGE GEOMETRY/PLACE_BOUND_TOP', 3),
    (6, 'PACKAGE GEOMETRY/PLACE_BOUND_BOTTOM', 3),
    (7, 'PACKAGE GEOMETRY/DFA_BOUND_TOP', 3),
    (8, 'PACKAGE GEOMETRY/DFA_BOUND_BOTTOM', 3),
    (9, 'PACKAGE GEOMETRY/SOLDERMASK_TOP', 3),
    (10, 'PACKAGE GEOMETRY/SOLDERMASK_BOTTOM', 3),
    (11, 'PACKAGE GEOMETRY/PASTEMASK_TOP', 3),
    (12, 'PACKAGE GEOMETRY/PASTEMASK_BOTTOM', 3),
    (13, 'ROUTE KEEPOUT/ALL', 3),
    (14, 'VIA KEEPOUT/ALL', 3),
    (15, 'PACKAGE KEEPOUT/ALL', 3),
    (16, 'PACKAGE GEOMETRY/PACKAGE_HEIGHT', 3),
    (17, 'MANUFACTURING/NCLEGEND-1-2', 3),
    (18, 'BOARD GEOMETRY/OUTLINE', 3);

COMMIT;
