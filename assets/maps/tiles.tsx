<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tiles" tilewidth="32" tileheight="32" tilecount="4" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <properties>
   <property name="symbol" value="."/>
  </properties>
  <image width="32" height="32" source="../sprites/tiles/floor_wood.png"/>
 </tile>
 <tile id="1">
  <properties>
   <property name="symbol" value="c"/>
  </properties>
  <image width="32" height="32" source="../sprites/tiles/floor_concrete.png"/>
 </tile>
 <tile id="2">
  <properties>
   <property name="symbol" value="t"/>
  </properties>
  <image width="32" height="32" source="../sprites/tiles/floor_tiles.png"/>
 </tile>
 <tile id="3">
  <properties>
   <property name="solid" type="bool" value="true"/>
   <property name="symbol" value="#"/>
  </properties>
  <image width="32" height="32" source="../sprites/tiles/wall.png"/>
 </tile>
</tileset>
