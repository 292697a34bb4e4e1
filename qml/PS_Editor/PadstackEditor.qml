import QtQuick 2.15

// The padstack editor pane: pad definition, hole and summary pages.
Item {
    id: editor

    property int metricunitdial: 2
    property int pstypedial: 0
    property string psnamemanual: ""
    property string padstackType: ""
    property int padstackRegId: 0
    // Layer rows received for this padstack: { pdsRegId, layerId, seqId, padId, padName }.
    property var layerRows: []
    // The values of the pad last received.
    property var padDetail: []

    signal getPadDetail_sgnl(int padId, string padName, real unitId, int pds_mounttype_id, int shpId, real diameter, real width, real height, real cornerradiuschamfer, real cornerRadiusPercentage, int cornerleftright, int sidecount, real thickness, int spokecount, real spokewidth, int spokeangle, real offsetX, real offsetY, string drillchar, real drillcharsize, real tolerancep, real tolerancen, string plated, real pasteexpansion, real maskexpansion)
    signal getPadAssignTableDetail_sgnl(int pdsRegId, int layerId, int seqId, int padId, string padName)
    signal sendLogAreaMsg_sgnl(string message)

    function setPadstackType() {
    }

    onGetPadAssignTableDetail_sgnl: {
        var rows = layerRows.slice();
        rows.push({
            "pdsRegId": pdsRegId,
            "layerId": layerId,
            "seqId": seqId,
            "padId": padId,
            "padName": padName
        });
        layerRows = rows;
    }
    onGetPadDetail_sgnl: padDetail = [padId, padName]
}
